#include "base/text_pattern.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace korvel::base {
namespace {

struct PatternCase {
    const char* text;
    const char* pattern;
    std::optional<std::vector<std::string>> pieces;
};

void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << c.text << " ~ " << c.pattern;
}

class TextPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(TextPatternTest, TakesWhatAGreedyExpressionWould) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(MatchPattern(c.text, c.pattern), c.pieces) << c.text << " ~ " << c.pattern;
}

using Pieces = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Cases, TextPatternTest,
    ::testing::Values(PatternCase{"--model is required", "{} is required", Pieces{"--model"}},
                      PatternCase{" is required", "{} is required", std::nullopt},
                      // The first hole takes as much as leaves the rest a match.
                      PatternCase{"a: b: c", "{}: {*}", Pieces{"a: b", "c"}},
                      PatternCase{"a: b: c", "{:}: {*}", Pieces{"a", "b: c"}},
                      PatternCase{"x: ", "{:}: {*}", Pieces{"x", ""}},
                      PatternCase{"--m: At Most 1 required but received 2",
                                  "{}: At Most {#} required but received {#}",
                                  Pieces{"--m", "1", "2"}},
                      PatternCase{"--m: At Most one required but received 2",
                                  "{}: At Most {#} required but received {#}", std::nullopt},
                      PatternCase{"-a excludes --b", "{w} excludes {w}", Pieces{"-a", "--b"}},
                      PatternCase{"-a x excludes --b", "{w} excludes {w}", std::nullopt},
                      PatternCase{"--n: 1 required N missing", "{}: {#} required {-} missing",
                                  Pieces{"--n", "1"}},
                      PatternCase{"Value 50 not in range 0 to 20",
                                  "Value {*} not in range {} to {}", Pieces{"50", "0", "20"}},
                      // The whole text, not a part of it.
                      PatternCase{"--model is required!", "{} is required", std::nullopt},
                      PatternCase{"{}", "{}", Pieces{"{}"}}));

}  // namespace
}  // namespace korvel::base
