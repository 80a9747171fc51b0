// Paths are UTF-8 text in the program, whatever the platform: std::filesystem::path's own
// conversions from and to std::string use the ANSI code page on Windows, which cannot hold
// "テスト" and garbles "Jürgen" on another code page.
#ifndef KORVEL_BASE_UTF8_PATH_H
#define KORVEL_BASE_UTF8_PATH_H

#include <filesystem>
#include <string>
#include <string_view>

namespace korvel::base {

// Throws FileError where the platform cannot name a file with `text` (not UTF-8, on Windows).
std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8Of(const std::filesystem::path& path);

}  // namespace korvel::base

#endif
