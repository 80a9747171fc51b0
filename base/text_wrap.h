// Texts broken into lines that fit a width, for help written to a terminal.
#ifndef KORVEL_BASE_TEXT_WRAP_H
#define KORVEL_BASE_TEXT_WRAP_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::base {

// `text` broken between words into lines of at most `width` columns; a word wider than that
// gets a line of its own. Spaces between words become one.
std::vector<std::string> WrapWords(std::string_view text, std::size_t width);

// Each line of `text` wrapped to `width`, what follows on the next lines indented as deep as
// the line itself, or under the text of a table row ("  4  mismatch: ...") or after a label
// ("Example: korvelctl ...").
std::string WrapLines(std::string_view text, std::size_t width);

// `left` and beside it, from column `column` on, `right` wrapped to `width`; a `left` too wide
// for its column gets a line of its own, with `right` below.
std::string TwoColumns(std::string_view left, std::string_view right, std::size_t column,
                       std::size_t width);

}  // namespace korvel::base

#endif
