#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <random>
#include <stdexcept>
#include <string_view>

#include "tests/support/child_process.h"
#include "tests/support/environment.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wide_text.h"

namespace korvel::test {

std::optional<std::string> GetEnv(const std::string& name) {
    const wchar_t* value = ::_wgetenv(Widen(name).c_str());
    return value == nullptr ? std::nullopt : std::optional<std::string>(Narrow(value));
}

// _wputenv_s changes the C runtime's copy and the process's own, which children inherit.
void SetEnv(const std::string& name, const std::string& value) {
    ::_wputenv_s(Widen(name).c_str(), Widen(value).c_str());
}

void UnsetEnv(const std::string& name) {
    ::_wputenv_s(Widen(name).c_str(), L"");
}

void SetEnvDefault(const std::string& name, const std::string& value) {
    if (::_wgetenv(Widen(name).c_str()) == nullptr) SetEnv(name, value);
}

std::vector<std::string> ArgumentsOf(int, char**) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Narrow(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

std::filesystem::path MakeTempFolder(const std::string& prefix,
                                     const std::filesystem::path& parent) {
    static std::mt19937_64 random{std::random_device{}() ^ ::GetCurrentProcessId()};
    // Six letters or digits, as mkdtemp gives, so that paths in messages are no longer than
    // they need be.
    // create_directory answers false for a name already taken, so two tests never share one.
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix + "-";
        for (int i = 0; i < 6; ++i) name += kLetters[random() % kLetters.size()];
        std::error_code error;
        if (std::filesystem::create_directory(parent / name, error)) return parent / name;
    }
    throw std::runtime_error("cannot make a temporary folder in " + parent.string());
}

bool CanPassAsArgument(const std::string& argument) {
    return argument.find('\0') == std::string::npos &&
           (argument.empty() ||
            ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, argument.data(),
                                  static_cast<int>(argument.size()), nullptr, 0) > 0);
}

// NUL swallows everything; nothing on Windows fails every write.
std::optional<std::string> FullDevice() {
    return std::nullopt;
}

std::string ThisProgram() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) return Narrow(path.substr(0, length));
        path.resize(path.size() * 2);
    }
}

}  // namespace korvel::test
