// Help text broken to a width: words, table rows and labelled lines, two columns, and the width
// help is written for.
#include "base/text_wrap.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/help_width.h"

namespace korvel::base {
namespace {

struct WordsCase {
    const char* name;
    std::string text;
    std::size_t width;
    std::vector<std::string> lines;
};

class WrapWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(WrapWordsTest, BreaksBetweenWords) {
    EXPECT_EQ(WrapWords(GetParam().text, GetParam().width), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WrapWordsTest,
    ::testing::Values(WordsCase{"Empty", "", 10, {}}, WordsCase{"Fits", "one two", 7, {"one two"}},
                      WordsCase{"Breaks", "one two three", 7, {"one two", "three"}},
                      WordsCase{"SpacesBecomeOne", "  one   two  ", 20, {"one two"}},
                      WordsCase{"LongWordAlone", "a abcdefghij b", 5, {"a", "abcdefghij", "b"}},
                      // Columns are characters: "ééé ééé" is 7 columns in 14 bytes.
                      WordsCase{"Utf8",
                                "\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9\xc3\xa9",
                                7,
                                {"\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9\xc3\xa9"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LinesCase {
    const char* name;
    std::string text;
    std::size_t width;
    std::string wrapped;
};

class WrapLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(WrapLinesTest, GoesOnUnderWhereTheLineStarts) {
    EXPECT_EQ(WrapLines(GetParam().text, GetParam().width), GetParam().wrapped);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WrapLinesTest,
    ::testing::Values(LinesCase{"Prose", "Errors go to stderr as one line.\n", 20,
                                "Errors go to stderr\nas one line.\n"},
                      LinesCase{"IndentedLine", "  errors go to stderr\n", 16,
                                "  errors go to\n  stderr\n"},
                      LinesCase{"TableRow", "  10  the device library cannot be used\n", 24,
                                "  10  the device library\n      cannot be used\n"},
                      LinesCase{"Label", "Example: korvelctl read --model rimo\n", 24,
                                "Example: korvelctl read\n         --model rimo\n"},
                      LinesCase{"BlankLinesStay", "a\n\nb", 10, "a\n\nb\n"},
                      LinesCase{"NoSecondGapInProse", "A line: the time (UTC)\n", 12,
                                "A line: the\ntime (UTC)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TwoColumnsTest, WrapsTheRightColumnBesideTheLeft) {
    EXPECT_EQ(TwoColumns("  -t, --target ID", "the unit whose target ID is ID", 20, 40),
              "  -t, --target ID   the unit whose\n"
              "                    target ID is ID\n");
}

TEST(TwoColumnsTest, ALeftTooWideForItsColumnHasALineOfItsOwn) {
    EXPECT_EQ(TwoColumns("      --prometheus-file FILE", "keep the metrics", 20, 40),
              "      --prometheus-file FILE\n"
              "                    keep the metrics\n");
}

TEST(TwoColumnsTest, NothingOnTheRightLeavesNoSpaces) {
    EXPECT_EQ(TwoColumns("  read", "", 20, 40), "  read\n");
}

struct WidthCase {
    const char* name;
    std::optional<std::string> columns;
    std::optional<std::size_t> terminal;
    std::size_t width;
};

class HelpWidthFromTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(HelpWidthFromTest, ColumnsThenTheTerminalThenEighty) {
    EXPECT_EQ(HelpWidthFrom(GetParam().columns, GetParam().terminal), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, HelpWidthFromTest,
    ::testing::Values(WidthCase{"NoTerminal", std::nullopt, std::nullopt, 80},
                      WidthCase{"Terminal", std::nullopt, 120, 120},
                      WidthCase{"ColumnsWins", "100", 60, 100},
                      WidthCase{"ColumnsWithoutTerminal", "132", std::nullopt, 132},
                      WidthCase{"ColumnsNotANumber", "wide", 60, 60},
                      WidthCase{"ColumnsPartlyANumber", "90x", 70, 70},
                      WidthCase{"ColumnsZero", "0", std::nullopt, 80},
                      WidthCase{"NarrowColumns", "10", std::nullopt, kNarrowestHelp},
                      WidthCase{"NarrowTerminal", std::nullopt, 20, kNarrowestHelp}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::base
