/*
 * Loads DLLs without system dialogs, looks up their exports, finds the running program and reads
 * version texts from a file's resources. OpenSharedLibrary turns a failure into one line of text
 * through SystemMessage, and its handle is what SharedLibrarySymbol expects. FileVersionTexts
 * works on the file alone, so the file need not be loaded.
 */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <winver.h>

#include <cstdio>
#include <vector>

#include "base/display_text.h"
#include "base/shared_library.h"
#include "base/windows_text.h"

namespace korvel::base {

namespace {

// The system allocates the text, hence LocalFree, which accepts the null left by a failure. The
// closing full stop is trimmed so that the number can follow: code 126 ends in " (error 126)", or
// is just "error 126" when there is no text.
std::string SystemMessage(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length > 0 ? Utf8FromWide(std::wstring_view(text, length)) : "";
    ::LocalFree(text);
    char number[32];
    std::snprintf(number, sizeof number, "error %lu", static_cast<unsigned long>(code));
    message = MessageLine(message);
    while (!message.empty() && (message.back() == ' ' || message.back() == '.')) message.pop_back();
    return message.empty() ? number : message + " (" + number + ")";
}

}  // namespace

OpenedLibrary OpenSharedLibrary(const std::filesystem::path& path) {
    const std::filesystem::path absolute = std::filesystem::absolute(path);
    // No "cannot find a DLL" or "bad image" box: the caller says what is wrong in its own words.
    DWORD old_mode = 0;
    ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old_mode);
    // With a full path, the DLLs it imports are found beside it first, not beside the program.
    HMODULE module = ::LoadLibraryExW(absolute.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    // Read before the error mode is restored, since that call may overwrite the last error.
    const DWORD error = ::GetLastError();
    ::SetThreadErrorMode(old_mode, nullptr);
    if (module != nullptr) return {reinterpret_cast<void*>(module), {}};
    return {nullptr, SystemMessage(error)};
}

void* SharedLibrarySymbol(void* library, const std::string& name) {
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(library), name.c_str()));
}

std::filesystem::path ProgramFile() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        // A path that does not fit is cut and reported with the full buffer size, so only a
        // smaller length is complete. Otherwise the buffer doubles, 260 to 520 to 1040, and the
        // call is repeated.
        if (length < buffer.size())
            return std::filesystem::path(std::wstring(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
}

std::vector<std::pair<std::string, std::string>> FileVersionTexts(
    const std::filesystem::path& path) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    // A file without version information ends here, with an empty list rather than an error.
    if (size == 0) return {};
    std::vector<unsigned char> data(size);
    if (!::GetFileVersionInfoW(path.c_str(), 0, size, data.data())) return {};
    struct Translation {
        WORD language;
        WORD code_page;
    };
    Translation* translations = nullptr;
    UINT length = 0;
    // VerQueryValueW returns pointers into data, so data must stay alive and unchanged until the
    // texts are copied. At least one whole Translation is required, because the first entry is
    // read below.
    if (!::VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                          reinterpret_cast<void**>(&translations), &length) ||
        length < sizeof(Translation)) {
        return {};
    }
    // The texts are filed under language and code page in hex: 0x0409 and 0x04b0 give
    // \StringFileInfo\040904b0\.
    wchar_t block[64];
    std::swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translations[0].language,
                  translations[0].code_page);
    std::vector<std::pair<std::string, std::string>> texts;
    const std::pair<const char*, const wchar_t*> kNames[] = {
        {"product", L"ProductName"}, {"company", L"CompanyName"}, {"file version", L"FileVersion"}};
    for (const auto& [label, name] : kNames) {
        wchar_t* value = nullptr;
        UINT value_length = 0;
        const std::wstring query = std::wstring(block) + name;
        // The length counts characters with the closing null, so 1 means an empty text, which is
        // left out, and the null is dropped from the others.
        if (::VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value),
                             &value_length) &&
            value_length > 1) {
            texts.emplace_back(
                label, MessageLine(Utf8FromWide(std::wstring_view(value, value_length - 1))));
        }
    }
    return texts;
}

}  // namespace korvel::base
