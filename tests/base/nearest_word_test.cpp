// A typo gets the word it most likely stands for; a different word gets no guess.
#include "base/nearest_word.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace korvel::base {
namespace {

struct NearestCase {
    std::string typed;
    std::vector<std::string> words;
    std::optional<std::string> nearest;
};

TEST(NearestWord, GuessesOnlyLikelyTypos) {
    const std::vector<std::string> commands{"read", "apply", "diff", "status", "version"};
    const NearestCase cases[] = {
        {"stauts", commands, "status"},  // two letters swapped: one edit
        {"STATSU", commands, "status"},  // any case
        {"aply", commands, "apply"},     // one letter left out
        {"--jsn", {"--json", "--model"}, "--json"},
        {"Internl", {"External", "Internal"}, "Internal"},
        // A part of a choice that names two things, rather than a near word of the other meaning.
        {"Internal",
         {"External", "Input(SDI in)/Internal(HDMI in)"},
         "Input(SDI in)/Internal(HDMI in)"},
        {"Externl", {"External", "Input(SDI in)/Internal(HDMI in)"}, "External"},
        {"in", {"External", "Input(SDI in)/Internal(HDMI in)"}, std::nullopt},  // parts are 3+ long
        {"frob", commands, std::nullopt},                                       // nothing like it
        {"x", {"a", "b"}, "a"},            // one edit of one letter: first wins
        {"vrsn", commands, std::nullopt},  // three edits in four letters: too far
        {"", {}, std::nullopt},
    };
    for (const NearestCase& c : cases) {
        EXPECT_EQ(NearestWord(c.typed, c.words), c.nearest) << c.typed;
    }
    EXPECT_EQ(DidYouMean("stauts", commands), " (did you mean status?)");
    EXPECT_EQ(DidYouMean("frob", commands), "");
}

TEST(EditDistance, CountsEachKindOfEditOnce) {
    EXPECT_EQ(EditDistance("", "abc"), 3u);
    EXPECT_EQ(EditDistance("abc", "abc"), 0u);
    EXPECT_EQ(EditDistance("abc", "acb"), 1u);   // swap
    EXPECT_EQ(EditDistance("abc", "abxc"), 1u);  // insert
    EXPECT_EQ(EditDistance("abc", "axc"), 1u);   // replace
    EXPECT_EQ(EditDistance("kitten", "sitting"), 3u);
}

}  // namespace
}  // namespace korvel::base
