/*
 * Compares QuoteArgument's result with fixed expected text for plain, empty, spaced, quoted and
 * backslashed arguments; no splitter is run.
 */
#include "tests/support/command_line.h"

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

// Both texts are C++ literals, so each backslash or quote in them is written escaped.
struct QuoteCase {
    std::wstring argument;
    std::wstring written;
};

class QuoteArgumentTest : public ::testing::TestWithParam<QuoteCase> {};

// In the case a\"b one backslash stands before the quote, so 2 * 1 + 1 = 3 are written; before the
// closing quote one becomes two.
TEST_P(QuoteArgumentTest, WritesWhatTheSplitterGivesBack) {
    EXPECT_TRUE(QuoteArgument(GetParam().argument) == GetParam().written);
}

// Backslashes double only where a quote follows them, including the closing one.
INSTANTIATE_TEST_SUITE_P(Cases, QuoteArgumentTest,
                         ::testing::Values(QuoteCase{L"plain", L"plain"}, QuoteCase{L"", L"\"\""},
                                           QuoteCase{L"two words", L"\"two words\""},
                                           QuoteCase{L"C:\\dir\\", L"C:\\dir\\"},
                                           QuoteCase{L"C:\\my dir\\", L"\"C:\\my dir\\\\\""},
                                           QuoteCase{L"a\"b", L"\"a\\\"b\""},
                                           QuoteCase{L"a\\\"b", L"\"a\\\\\\\"b\""},
                                           QuoteCase{L"a\\\\b c", L"\"a\\\\b c\""},
                                           QuoteCase{L"tab\there", L"\"tab\there\""}));

}  // namespace
}  // namespace korvel::test
