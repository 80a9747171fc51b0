// UTF-8 in the program, UTF-16 at the Windows API. Only the windows_*.cpp files include this.
#ifndef KORVEL_BASE_WINDOWS_TEXT_H
#define KORVEL_BASE_WINDOWS_TEXT_H

#include <string>
#include <string_view>

namespace korvel::base {

std::string Utf8FromWide(std::wstring_view text);
std::wstring WideFromUtf8(std::string_view text);

}  // namespace korvel::base

#endif
