#include "base/nearest_word.h"

#include <algorithm>
#include <cctype>

#include "base/display_text.h"

namespace korvel::base {

namespace {

char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A typo changes a letter or two; a word changed more than a third is another word.
std::size_t MostEdits(std::string_view typed) {
    // Up to 5 bytes allow 1 edit, 6 to 8 allow 2; without the minimum of 1, a two-letter typo
    // would match nothing but itself.
    return std::max<std::size_t>(1, typed.size() / 3);
}

// The words of a text that names several things ("Input(SDI in)/Internal(HDMI in)"): runs of
// letters and digits, three or more long; none for a text that is one such run or less.
std::vector<std::string_view> PartsOf(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool word_char =
            i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) != 0);
        if (word_char) continue;
        if (i - start >= 3) parts.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    if (parts.size() < 2) parts.clear();
    return parts;
}

// How far `typed` is from `word`, or from one of its parts: "Internal" stands for the choice
// "Input(SDI in)/Internal(HDMI in)" rather than one edit away from "External".
std::size_t Distance(std::string_view typed, std::string_view word) {
    std::size_t distance = EditDistance(typed, word);
    for (std::string_view part : PartsOf(word))
        distance = std::min(distance, EditDistance(typed, part));
    return distance;
}

}  // namespace

std::size_t EditDistance(std::string_view a, std::string_view b) {
    // Three rows of the optimal-string-alignment table are enough.
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = Folded(a[i - 1]) == Folded(b[j - 1]);
            row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
            // Two swapped neighbours cost one edit instead of two replacements: "raed" is 1 away
            // from "read".
            if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) &&
                Folded(a[i - 2]) == Folded(b[j - 1])) {
                row[j] = std::min(row[j], before[j - 2] + 1);
            }
        }
        // The two swaps make row i the new previous and row i - 1 the new before; the oldest row
        // becomes scratch space.
        before.swap(previous);
        previous.swap(row);
    }
    return previous[b.size()];
}

std::optional<std::string> NearestWord(std::string_view typed,
                                       const std::vector<std::string>& words) {
    std::optional<std::string> nearest;
    std::size_t best = MostEdits(typed) + 1;
    for (const std::string& word : words) {
        const std::size_t distance = Distance(typed, word);
        if (distance < best) {
            best = distance;
            nearest = word;
        }
    }
    return nearest;
}

std::string DidYouMean(std::string_view typed, const std::vector<std::string>& words) {
    const std::optional<std::string> nearest = NearestWord(typed, words);
    return nearest ? " (did you mean " + DisplayText(*nearest) + "?)" : "";
}

}  // namespace korvel::base
