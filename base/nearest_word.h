// "Did you mean": the known word a typo most likely stands for.
#ifndef KORVEL_BASE_NEAREST_WORD_H
#define KORVEL_BASE_NEAREST_WORD_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::base {

// Edits (insert, delete, replace, swap of two neighbours) that turn a into b, ASCII case ignored.
std::size_t EditDistance(std::string_view a, std::string_view b);

// The word of `words` closest to `typed`, when it is close enough to be a likely typo; the first
// of equally close ones. A word that names several things is as close as its closest part.
std::optional<std::string> NearestWord(std::string_view typed,
                                       const std::vector<std::string>& words);

// " (did you mean X?)" for a message, or nothing.
std::string DidYouMean(std::string_view typed, const std::vector<std::string>& words);

}  // namespace korvel::base

#endif
