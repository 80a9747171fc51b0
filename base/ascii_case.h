// Model, field, choice and function names are ASCII, and the user may type them in any case.
#ifndef KORVEL_BASE_ASCII_CASE_H
#define KORVEL_BASE_ASCII_CASE_H

#include <string_view>

namespace korvel::base {

// Equal when only the case of ASCII letters differs; other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace korvel::base

#endif
