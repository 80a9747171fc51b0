#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>

#include "base/platform.h"
#include "base/utf8_path.h"
#include "base/windows_text.h"

namespace korvel::base {

namespace {

// Set, never reset, by the console's handler thread; the program waits on it.
HANDLE StopEvent() {
    static const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return event;
}

BOOL WINAPI NoteStopRequest(DWORD kind) {
    if (kind != CTRL_C_EVENT && kind != CTRL_BREAK_EVENT) return FALSE;
    ::SetEvent(StopEvent());
    return TRUE;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

// Only a console counts as interactive: _isatty() says yes to any character device (NUL).
void BufferRedirectedOutput() {
    DWORD mode = 0;
    if (!::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode)) {
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    }
}

std::optional<std::string> EnvironmentVariable(const char* name) {
    const std::wstring wide_name = WideFromUtf8(name);
    const DWORD size = ::GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
    if (size <= 1) return std::nullopt;
    std::wstring value(size, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(wide_name.c_str(), value.data(), size);
    if (length == 0 || length >= size) return std::nullopt;
    value.resize(length);
    return Utf8FromWide(value);
}

std::uint64_t CurrentProcessId() {
    return ::GetCurrentProcessId();
}

std::tm UtcTime(std::time_t time) {
    std::tm utc{};
    ::gmtime_s(&utc, &time);
    return utc;
}

void SleepFor(std::chrono::milliseconds duration) {
    if (duration.count() <= 0) return;
    ::Sleep(static_cast<DWORD>(duration.count()));
}

std::filesystem::path StateFolder() {
    if (std::optional<std::string> local = EnvironmentVariable("LOCALAPPDATA")) {
        return PathFromUtf8(*local) / "Korvel";
    }
    if (std::optional<std::string> profile = EnvironmentVariable("USERPROFILE")) {
        return PathFromUtf8(*profile) / "AppData" / "Local" / "Korvel";
    }
    return std::filesystem::temp_directory_path() / "Korvel";
}

std::string StateFileText(std::string_view name) {
    return "%LOCALAPPDATA%\\Korvel\\" + std::string(name);
}

// A process started with Ctrl+C disabled is never called for it, so an ignored Ctrl+C stays so.
void HoldStopRequests() {
    StopEvent();
    ::SetConsoleCtrlHandler(NoteStopRequest, TRUE);
}

bool WaitUnlessStopped(std::chrono::milliseconds duration) {
    const auto milliseconds = std::clamp<long long>(duration.count(), 0, INFINITE - 1);
    return ::WaitForSingleObject(StopEvent(), static_cast<DWORD>(milliseconds)) == WAIT_OBJECT_0;
}

// A closed pipe is found at the next write, as before.
bool StandardOutputClosed() {
    return false;
}

// The console's window, not its buffer, is what the reader sees. A character in its last column
// already moves the cursor to the next line, so a line may fill one column less.
std::optional<std::size_t> TerminalLineWidth() {
    CONSOLE_SCREEN_BUFFER_INFO console{};
    if (!::GetConsoleScreenBufferInfo(::GetStdHandle(STD_OUTPUT_HANDLE), &console)) {
        return std::nullopt;
    }
    const int columns = console.srWindow.Right - console.srWindow.Left + 1;
    if (columns < 2) return std::nullopt;
    return static_cast<std::size_t>(columns - 1);
}

}  // namespace korvel::base
