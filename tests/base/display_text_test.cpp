// What a terminal would act on is shown escaped; everything else shows as it is.
#include "base/display_text.h"

#include <gtest/gtest.h>

#include <string>

namespace korvel::base {
namespace {

// `name` becomes part of the test's name through the generator given to the suite, so it must be
// unique there and hold only letters, digits or underscores.
struct ShownCase {
    const char* name;
    std::string text;
    std::string shown;
};

// googletest finds this overload by argument-dependent lookup and prints the case's name in place
// of the struct's raw contents.
void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayTextTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(DisplayTextTest, EscapesWhatATerminalWouldActOn) {
    EXPECT_EQ(DisplayText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DisplayTextTest,
    ::testing::Values(ShownCase{"Plain", "Reference=Internal", "Reference=Internal"},
                      ShownCase{"Utf8", "Z\xC3\xBCrich \xF0\x9F\x98\x80",
                                "Z\xC3\xBCrich \xF0\x9F\x98\x80"},
                      ShownCase{"Backslash", "a\\x1b", "a\\x1b"},
                      ShownCase{"TerminalTitle", "\x1b]0;PWNED\x07", "\\x1b]0;PWNED\\x07"},
                      ShownCase{"LineBreaks", "a\nb\rc\td", "a\\nb\\rc\\td"},
                      ShownCase{"Delete", "a\x7F", "a\\x7f"},
                      ShownCase{"C1Csi",
                                "\xC2\x9B"
                                "31m",
                                "\\u009b31m"},
                      ShownCase{"RightToLeftOverride",
                                "abc\xE2\x80\xAE"
                                "cba",
                                "abc\\u202ecba"},
                      ShownCase{"LineSeparator",
                                "a\xE2\x80\xA8"
                                "b",
                                "a\\u2028b"},
                      ShownCase{"NotUtf8", "a\xFF\xC0\xAF", "a\\xff\\xc0\\xaf"},
                      ShownCase{"CutShort", "a\xE2\x82", "a\\xe2\\x82"},
                      ShownCase{"Long", std::string(150, 'x'), std::string(100, 'x') + "..."},
                      ShownCase{"LongOfControls", std::string(150, '\x01'),
                                [] {
                                    // The limit of 100 counts characters read, not characters
                                    // shown: 150 controls give 100 escapes of four characters
                                    // each, then the dots.
                                    std::string shown;
                                    for (int i = 0; i < 100; ++i) shown += "\\x01";
                                    return shown + "...";
                                }()},
                      ShownCase{"ExactlyTheLimit", std::string(100, 'y'), std::string(100, 'y')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayText, AWholeMessageIsEscapedButNotCut) {
    // 500 characters are well past the default limit of 100, and the escape byte comes last, so
    // the test also shows that the tail is still escaped.
    const std::string message(500, 'm');
    EXPECT_EQ(DisplayText(message + "\x1b", kWholeText), message + "\\x1b");
}

// A Windows line end in a message must not start a new line or move the cursor back.
TEST(MessageLine, StaysOneUncutLine) {
    // Longer than DisplayText's default limit, so a message cut there would fail the comparison.
    const std::string reason(300, 'r');
    EXPECT_EQ(MessageLine("cannot read bench:\r\n" + reason + "\r"),
              "cannot read bench:\\r\\n" + reason + "\\r");
}

// `length` is the number of bytes the first character takes, or 0 where the sequence must be
// refused; `code_point` is then only a filler.
struct Utf8Case {
    const char* name;
    std::string bytes;
    std::size_t length;
    char32_t code_point;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class DecodeUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(DecodeUtf8Test, AcceptsOnlyWellFormedSequences) {
    const Utf8Char c = DecodeUtf8(GetParam().bytes);
    EXPECT_EQ(c.length, GetParam().length);
    // Only an accepted sequence has a code point to compare.
    if (c.length != 0) {
        EXPECT_EQ(c.code_point, GetParam().code_point);
    }
}

// The cases sit on the edges of what UTF-8 allows. F4 8F BF BF is U+10FFFF, the last code point,
// and F4 90 80 80 is one past it. C0 AF and E0 80 AF would both spell "/" (0x2F) in more bytes
// than it needs, and ED A0 80 and ED BF BF would be the surrogates U+D800 and U+DFFF. For a good
// one, E2 82 AC gives 0x2000 + 0x80 + 0x2C = 0x20AC.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DecodeUtf8Test,
    ::testing::Values(
        Utf8Case{"Ascii", "A", 1, 'A'}, Utf8Case{"TwoBytes", "\xC3\xBC", 2, 0xFC},
        Utf8Case{"ThreeBytes", "\xE2\x82\xAC", 3, 0x20AC},
        Utf8Case{"FourBytes", "\xF0\x9F\x98\x80", 4, 0x1F600},
        Utf8Case{"Last", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        Utf8Case{"PastLast", "\xF4\x90\x80\x80", 0, 0},
        Utf8Case{"LeadF5", "\xF5\x80\x80\x80", 0, 0}, Utf8Case{"LeadF8", "\xF8\x90\x80\x80", 0, 0},
        Utf8Case{"LeadFF", "\xFF", 0, 0}, Utf8Case{"LeadC0", "\xC0\xAF", 0, 0},
        Utf8Case{"LeadC1", "\xC1\xBF", 0, 0}, Utf8Case{"OverlongThree", "\xE0\x80\xAF", 0, 0},
        Utf8Case{"OverlongFour", "\xF0\x8F\xBF\xBF", 0, 0},
        Utf8Case{"SurrogateHigh", "\xED\xA0\x80", 0, 0},
        Utf8Case{"SurrogateLow", "\xED\xBF\xBF", 0, 0}, Utf8Case{"Continuation", "\x80", 0, 0},
        Utf8Case{"BadContinuation", "\xC3\x28", 0, 0}, Utf8Case{"Truncated", "\xE2\x82", 0, 0},
        Utf8Case{"Empty", "", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::base
