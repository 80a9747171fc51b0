#include "base/ascii_case.h"

#include <algorithm>

namespace korvel::base {

namespace {

// Not std::tolower: its answer depends on the locale, and a name must match the same everywhere.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace korvel::base
