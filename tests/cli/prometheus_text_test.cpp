// The metrics text: label values escaped as the exposition format reads them, and each metric's
// samples together under its HELP and TYPE lines, a failed read only as korvel_unit_up 0.
#include "commands/prometheus_text.h"

#include <gtest/gtest.h>

#include <string>

namespace korvel::cli {
using namespace korvel::commands;
namespace {

// One row of the escaping table: `text` goes into PrometheusLabelValue and `escaped` must come out
// exactly. `name` becomes the last part of the test's name, so it must be unique and hold no
// spaces or punctuation.
struct EscapeCase {
    std::string name;
    std::string text;
    std::string escaped;
};

// GoogleTest finds this by argument-dependent lookup and so prints a case as its name instead of a
// dump of the struct's bytes.
void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelValueTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(LabelValueTest, EscapesWhatTheFormatRequires) {
    EXPECT_EQ(PrometheusLabelValue(GetParam().text), GetParam().escaped);
}

// The raw strings show the escaped text as it is written out. In LineFeed, three characters (a,
// line feed, b) become four: a, backslash, n, b.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelValueTest,
    ::testing::Values(EscapeCase{"Plain", "DESK-A", "DESK-A"}, EscapeCase{"Empty", "", ""},
                      EscapeCase{"Backslash", R"(a\b)", R"(a\\b)"},
                      EscapeCase{"DoubleQuote", R"(say "hi")", R"(say \"hi\")"},
                      EscapeCase{"LineFeed", "a\nb", R"(a\nb)"},
                      // An escape's own backslash is never escaped again.
                      EscapeCase{"AllThree", "\\\"\n", R"(\\\"\n)"},
                      // Only those three: UTF-8, tabs and braces stay as they are.
                      EscapeCase{"OthersUnchanged", "J\xc3\xbcrgen\t{x}", "J\xc3\xbcrgen\t{x}"}),
    [](const auto& info) { return info.param.name; });

// A successful read with an empty error text. REF is bit 0 and VIDEO bit 1 of the status word, so
// Lit(false, true) holds the word 2, with the two flags agreeing with it.
StatusReading Lit(bool ref, bool video) {
    return StatusReading{UnitStatus{(ref ? 1u : 0u) | (video ? 2u : 0u), ref, video}, ""};
}

TEST(PrometheusTextTest, GroupsEachMetricAndLeavesOutTheSignalsOfAFailedRead) {
    // The failed read sits between two good ones, so the test shows that skipping it does not cut
    // off the units after it. Two of the targets hold characters that need escaping, which checks
    // that the labels go through the escaping as well.
    const std::vector<UnitMetrics> units{
        {"tarn", "DESK-A", Lit(true, false)},
        {"tarn", "Q\"1", StatusReading{std::nullopt, "Target device is busy."}},
        {"tarn", "B\\2", Lit(false, true)},
    };

    // The whole text is compared, so the order counts: metrics on the outside, units in their
    // given order inside. The failed unit appears under korvel_unit_up alone, and its error text
    // nowhere. The target B\2 is written B\\2, which takes four backslashes in these literals.
    EXPECT_EQ(PrometheusText(units),
              "# HELP korvel_ref_locked 1 when the unit's REF status bit is on, 0 when it is off.\n"
              "# TYPE korvel_ref_locked gauge\n"
              "korvel_ref_locked{model=\"tarn\",target=\"DESK-A\"} 1\n"
              "korvel_ref_locked{model=\"tarn\",target=\"B\\\\2\"} 0\n"
              "# HELP korvel_video_present 1 when the unit's VIDEO status bit is on, 0 when it "
              "is off.\n"
              "# TYPE korvel_video_present gauge\n"
              "korvel_video_present{model=\"tarn\",target=\"DESK-A\"} 0\n"
              "korvel_video_present{model=\"tarn\",target=\"B\\\\2\"} 1\n"
              "# HELP korvel_unit_up 1 when the unit's status could be read, 0 when the read "
              "failed.\n"
              "# TYPE korvel_unit_up gauge\n"
              "korvel_unit_up{model=\"tarn\",target=\"DESK-A\"} 1\n"
              "korvel_unit_up{model=\"tarn\",target=\"Q\\\"1\"} 0\n"
              "korvel_unit_up{model=\"tarn\",target=\"B\\\\2\"} 1\n");
}

}  // namespace
}  // namespace korvel::cli
