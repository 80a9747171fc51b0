// Whole-text matching against a simple pattern, for the parser's messages: std::regex is more
// than they need, and GCC 12 warns inside it in the sanitizer build.
#ifndef KORVEL_BASE_TEXT_PATTERN_H
#define KORVEL_BASE_TEXT_PATTERN_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::base {

// The pieces of `text` the holes of `pattern` took, when the whole text matches. Holes:
// "{}" one or more characters, "{*}" any number, "{#}" one or more digits, "{w}" one or more
// characters but spaces, "{:}" one or more characters but ':'; "{-}" any number, not kept.
// Every other character stands for itself. A hole takes as much as it can and still lets the
// rest match, as a greedy regular expression would.
std::optional<std::vector<std::string>> MatchPattern(std::string_view text,
                                                     std::string_view pattern);

}  // namespace korvel::base

#endif
