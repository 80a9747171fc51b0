// watch's options: what each --until condition means over the units' latest reads, and the one
// usage message for each option given wrong.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/watch_command.h"
#include "commands/command_error.h"

namespace korvel::cli {
using namespace korvel::commands;
namespace {

// A successful read with REF in bit 0 and VIDEO in bit 1 of the status word: Lit(true, true) holds
// 3, Lit(true, false) holds 1.
StatusReading Lit(bool ref, bool video) {
    return StatusReading{UnitStatus{(ref ? 1u : 0u) | (video ? 2u : 0u), ref, video}, ""};
}

// A read without a status, carrying only its error text. It is not the same as Lit(false, false),
// which is a good read of a unit with both signals off.
const StatusReading kFailed{std::nullopt, "Connection error."};

// One set of latest reads, one per unit, with the expected answer for four conditions. The flags
// are given in the order ref, video, both, lost, so a row's four trailing values read in that
// order.
struct UntilCase {
    std::string name;
    std::vector<StatusReading> latest;
    bool ref, video, both, lost;  // whether each condition holds
};

// Makes GoogleTest print the case's name instead of the struct's bytes when a test fails.
void PrintTo(const UntilCase& c, std::ostream* os) {
    *os << c.name;
}

class UntilTest : public ::testing::TestWithParam<UntilCase> {};

// Each row is put to every condition, so a change that mends one and upsets another shows up.
// kNone must not hold for any row, not even AllLit, where a watch without a condition would
// otherwise stop at once.
TEST_P(UntilTest, HoldsOnlyWhereItShould) {
    const UntilCase& c = GetParam();
    EXPECT_EQ(UntilHolds(UntilCondition::kRef, c.latest), c.ref);
    EXPECT_EQ(UntilHolds(UntilCondition::kVideo, c.latest), c.video);
    EXPECT_EQ(UntilHolds(UntilCondition::kBoth, c.latest), c.both);
    EXPECT_EQ(UntilHolds(UntilCondition::kLost, c.latest), c.lost);
    EXPECT_FALSE(UntilHolds(UntilCondition::kNone, c.latest));
}

// ref, video and both need the signal on every unit, while lost needs just one successful read
// with a signal missing. In OneWithoutVideo, ref holds, video and both do not, and lost does. In
// FailedAndDark the failed read comes first and must not keep the dark unit after it from making
// lost hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, UntilTest,
    ::testing::Values(
        UntilCase{"AllLit", {Lit(true, true), Lit(true, true)}, true, true, true, false},
        UntilCase{"OneWithoutVideo", {Lit(true, true), Lit(true, false)}, true, false, false, true},
        UntilCase{"OneWithoutRef", {Lit(false, true), Lit(true, true)}, false, true, false, true},
        // A failed read tells nothing about the signals: no condition holds for it.
        UntilCase{"OneFailed", {Lit(true, true), kFailed}, false, false, false, false},
        UntilCase{"FailedAndDark", {kFailed, Lit(false, false)}, false, false, false, true}),
    [](const auto& info) { return info.param.name; });

// One option given wrong, and the complete message expected for it.
struct RefusalCase {
    std::string name;
    CommandOptions options;
    std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// Sets a single option, chosen by pointer to member, and leaves the others at their defaults, so a
// refusal can come only from that option.
CommandOptions With(std::optional<std::string> CommandOptions::*option, const std::string& value) {
    CommandOptions options;
    options.*option = value;
    return options;
}

class WatchRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// FAIL is reached only when PlanWatch returns normally, and it ends the test there. An exception
// of another type is not caught here, and GoogleTest reports it as a failure of its own.
TEST_P(WatchRefusalTest, IsAUsageErrorNamingTheOption) {
    try {
        PlanWatch(GetParam().options);
        FAIL() << "accepted";
    } catch (const CommandError& e) {
        EXPECT_EQ(e.code(), ExitCode::kUsage);
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// The messages up to the refused value; each case adds its own text in quotes. They are compared
// in full, so a change to the wording or limits in the message has to be made here as well.
const std::string kInterval =
    "--interval must be a duration from 100ms to 24h: seconds, or a number with ms, s, m or h "
    "(500ms, 1m), not ";
const std::string kTimeout =
    "--timeout must be a duration above 0, at most 366 days: seconds, or a number with ms, s, m "
    "or h (500ms, 1m), not ";
const std::string kCount = "--count must be a whole number of reads from 1, not ";

INSTANTIATE_TEST_SUITE_P(
    Cases, WatchRefusalTest,
    ::testing::Values(
        RefusalCase{"IntervalTooShort", With(&CommandOptions::interval, "0.05"),
                    kInterval + "\"0.05\""},
        RefusalCase{"IntervalTooLong", With(&CommandOptions::interval, "86401"),
                    kInterval + "\"86401\""},
        RefusalCase{"IntervalNotANumber", With(&CommandOptions::interval, "1x"),
                    kInterval + "\"1x\""},
        RefusalCase{"IntervalUnitOnly", With(&CommandOptions::interval, "ms"),
                    kInterval + "\"ms\""},
        RefusalCase{"IntervalTooShortInMs", With(&CommandOptions::interval, "50ms"),
                    kInterval + "\"50ms\""},
        RefusalCase{"TimeoutTooLongInHours", With(&CommandOptions::timeout, "8785h"),
                    kTimeout + "\"8785h\""},
        // An empty value (an unset shell variable) is a mistake, not "no limit".
        RefusalCase{"IntervalEmpty", With(&CommandOptions::interval, ""), kInterval + "\"\""},
        RefusalCase{"TimeoutEmpty", With(&CommandOptions::timeout, ""), kTimeout + "\"\""},
        RefusalCase{"CountEmpty", With(&CommandOptions::count, ""), kCount + "\"\""},
        RefusalCase{"UntilEmpty", With(&CommandOptions::until, ""),
                    "--until must be ref, video, both or lost, not \"\""},
        RefusalCase{"IntervalNaN", With(&CommandOptions::interval, "nan"), kInterval + "\"nan\""},
        RefusalCase{"TimeoutZero", With(&CommandOptions::timeout, "0"), kTimeout + "\"0\""},
        RefusalCase{"TimeoutNegative", With(&CommandOptions::timeout, "-3"), kTimeout + "\"-3\""},
        RefusalCase{"CountZero", With(&CommandOptions::count, "0"), kCount + "\"0\""},
        RefusalCase{"CountFraction", With(&CommandOptions::count, "2.5"), kCount + "\"2.5\""},
        RefusalCase{"CountNegative", With(&CommandOptions::count, "-1"), kCount + "\"-1\""},
        RefusalCase{"UnknownCondition", With(&CommandOptions::until, "Both"),
                    "--until must be ref, video, both or lost, not \"Both\""},
        // Typed text comes back escaped.
        RefusalCase{"EscapedText", With(&CommandOptions::until, "\x1b[2J"),
                    "--until must be ref, video, both or lost, not \"\\x1b[2J\""}),
    [](const auto& info) { return info.param.name; });

TEST(WatchPlanTest, TakesTheEdgesOfEachRangeAndDefaultsToOneSecond) {
    // Without options the timeout and the count stay unset, which is different from holding a very
    // large value.
    EXPECT_EQ(PlanWatch({}).interval, std::chrono::seconds(1));
    EXPECT_FALSE(PlanWatch({}).timeout.has_value());
    EXPECT_FALSE(PlanWatch({}).count.has_value());

    CommandOptions options;
    // Each value is the last one accepted: 0.1 seconds is the 100 ms minimum, 31622400 seconds is
    // 366 days of 86400, and the count is 2^64 - 1, which must arrive without wrapping or being
    // rounded.
    options.interval = "0.1";
    options.timeout = "31622400";
    options.count = "18446744073709551615";
    options.until = "lost";
    const WatchPlan plan = PlanWatch(options);
    EXPECT_EQ(plan.interval, std::chrono::milliseconds(100));
    EXPECT_EQ(plan.timeout, std::chrono::hours(366 * 24));
    EXPECT_EQ(plan.count, UINT64_MAX);
    EXPECT_EQ(plan.until, UntilCondition::kLost);
}

// A bare number means seconds, and fractions work with or without a unit: "1.5" is 1500 ms and
// "0.5h" is 30 minutes.
TEST(WatchPlanTest, TakesDurationsWithUnits) {
    const std::pair<std::string, std::chrono::milliseconds> cases[] = {
        {"500ms", std::chrono::milliseconds(500)}, {"2s", std::chrono::seconds(2)},
        {"1.5", std::chrono::milliseconds(1500)},  {"1m", std::chrono::minutes(1)},
        {"0.5h", std::chrono::minutes(30)},        {"24h", std::chrono::hours(24)},
    };
    for (const auto& [text, duration] : cases) {
        CommandOptions options;
        // The same text serves both options, so every entry has to lie within both ranges. The
        // interval's is the narrower one, from 100 ms to 24 hours, and "24h" is its upper edge.
        options.interval = text;
        options.timeout = text;
        const WatchPlan plan = PlanWatch(options);
        // Rounded to whole milliseconds first, so a tiny remainder from converting a fraction does
        // not fail the comparison.
        EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(plan.interval), duration) << text;
        EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(*plan.timeout), duration) << text;
    }
}

}  // namespace
}  // namespace korvel::cli
