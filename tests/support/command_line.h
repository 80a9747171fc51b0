// A Windows program gets one command line and splits it itself, by CommandLineToArgvW's rules.
#ifndef KORVEL_TESTS_SUPPORT_COMMAND_LINE_H
#define KORVEL_TESTS_SUPPORT_COMMAND_LINE_H

#include <string>

namespace korvel::test {

// One argument written so that those rules give it back unchanged.
std::wstring QuoteArgument(const std::wstring& argument);

}  // namespace korvel::test

#endif
