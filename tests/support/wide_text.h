// UTF-8 in the tests, UTF-16 at the Windows API.
#ifndef KORVEL_TESTS_SUPPORT_WIDE_TEXT_H
#define KORVEL_TESTS_SUPPORT_WIDE_TEXT_H

#include <string>

namespace korvel::test {

std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

}  // namespace korvel::test

#endif
