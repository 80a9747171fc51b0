// Metrics in Prometheus' text format from the built korvelctl: status --prometheus on the
// terminal, watch --prometheus-file in a file.
#include <gtest/gtest.h>

#include <string>

#include "tests/cli/sim_bench.h"

namespace korvel::test {
namespace {

// Runs the built korvelctl against a simulated bench and compares its metrics output, exit status
// and error line with exact text. ShapeRack sets up two tarn units, one readable and one whose
// status read fails, and kRackMetrics is the text expected for that rack. The status tests check
// standard output against such text, and the first watch test checks the file against the same
// constant, so both outputs are held to one format. kRackMetrics is built from the three help
// constants during static initialization, which runs from top to bottom within a file, so it must
// stay below them.
const std::string kRefHelp =
    "# HELP korvel_ref_locked 1 when the unit's REF status bit is on, 0 when it is off.\n"
    "# TYPE korvel_ref_locked gauge\n";
const std::string kVideoHelp =
    "# HELP korvel_video_present 1 when the unit's VIDEO status bit is on, 0 when it is off.\n"
    "# TYPE korvel_video_present gauge\n";
const std::string kUpHelp =
    "# HELP korvel_unit_up 1 when the unit's status could be read, 0 when the read failed.\n"
    "# TYPE korvel_unit_up gauge\n";

// DESK-A without VIDEO, and a unit whose ID needs escaping and whose status read fails.
void ShapeRack(const SimBench& bench) {
    // Status 0x1 leaves REF on and VIDEO off, so the two gauges of DESK-A get different values and
    // a mix-up between them would show.
    bench.Sim({"set", "tarn:0", "--id", "DESK-A", "--status", "0x1"});
    bench.Sim({"add", "tarn", "--id", "Q\"\\1"});
    bench.Sim({"fault", "Q\"\\1", "ReadStatus=3"});
}

// The second unit has no REF or VIDEO sample, because a failed read gives no bits to report; it
// appears just as korvel_unit_up 0. Its ID Q"\1 becomes Q\"\\1 in the label, since the text format
// escapes quotes and backslashes.
const std::string kRackMetrics =
    kRefHelp + "korvel_ref_locked{model=\"tarn\",target=\"DESK-A\"} 1\n" + kVideoHelp +
    "korvel_video_present{model=\"tarn\",target=\"DESK-A\"} 0\n" + kUpHelp +
    "korvel_unit_up{model=\"tarn\",target=\"DESK-A\"} 1\n"
    "korvel_unit_up{model=\"tarn\",target=\"Q\\\"\\\\1\"} 0\n";

// A unit that does not answer is a sample, and every other unit is still reported; the status
// says that one failed.
TEST(StatusMetricsTest, EveryUnitWithEscapedLabelsAndAFailedReadAsDown) {
    SimBench bench;
    ShapeRack(bench);

    const ProcessResult result = bench.Ctl({"status", "-m", "tarn", "--all", "--prometheus"});

    EXPECT_EQ(result.exit_status, 3) << result.err;
    EXPECT_EQ(result.out, kRackMetrics);
    // The message carries the ID as it is, Q"\1; the escaping belongs to the metric labels alone.
    EXPECT_EQ(result.err, "korvelctl: 1 of 2 units failed: Q\"\\1: Target device is busy.\n");
}

// A unit busy even for its ID is reported down by its place in the list.
TEST(StatusMetricsTest, AUnitBusyForItsIdIsDownByIndex) {
    SimBench bench;
    bench.Sim({"set", "tarn:0", "--id", "DESK-A"});
    bench.Sim({"add", "tarn", "--id", "DESK-B"});
    bench.Sim({"add", "tarn", "--id", "DESK-C"});
    bench.Sim({"fault", "DESK-B", "busy"});

    const ProcessResult result = bench.Ctl({"status", "-m", "tarn", "--all", "--prometheus"});

    EXPECT_EQ(result.exit_status, 3);
    EXPECT_NE(result.out.find("korvel_unit_up{model=\"tarn\",target=\"DESK-A\"} 1\n"
                              "korvel_unit_up{model=\"tarn\",target=\"DESK-C\"} 1\n"
                              "korvel_unit_up{model=\"tarn\",target=\"\",index=\"1\"} 0\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(
        result.err,
        "korvelctl: 1 of 3 units failed: unit 2 (index 1): its target ID could not be read: Target "
        "device is busy.\n");
}

// Without --all the target label is still written, but empty.
TEST(StatusMetricsTest, TheSingleUnitHasAnEmptyTarget) {
    SimBench bench;

    const ProcessResult result = bench.Ctl({"status", "-m", "selk", "--prometheus"});

    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.out, kRefHelp + "korvel_ref_locked{model=\"selk\",target=\"\"} 1\n" +
                              kVideoHelp + "korvel_video_present{model=\"selk\",target=\"\"} 1\n" +
                              kUpHelp + "korvel_unit_up{model=\"selk\",target=\"\"} 1\n");
}

TEST(StatusMetricsTest, IsNotJson) {
    SimBench bench;

    const ProcessResult result = bench.Ctl({"status", "-m", "selk", "--prometheus", "--json"});

    EXPECT_EQ(result.exit_status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "korvelctl: give --json or --prometheus, not both\n");
}

TEST(WatchMetricsTest, TheFileHoldsWhatStatusPrints) {
    SimBench bench;
    ShapeRack(bench);
    const std::string file = bench.PathOf("rack.prom");

    const ProcessResult result =
        bench.Ctl({"watch", "-m", "tarn", "--all", "--count", "1", "--prometheus-file", file});

    // The watch ends with 0 although one unit is down, where status ends with 3 for the same rack.
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(bench.ReadFile("rack.prom"), kRackMetrics);
}

// The directory "missing" is not created, so the file cannot be opened. No --count is given: the
// failed write has to end the run.
TEST(WatchMetricsTest, AFileThatCannotBeWrittenEndsTheWatch) {
    SimBench bench;
    const std::string file = bench.PathOf("missing/rack.prom");

    const ProcessResult result =
        bench.Ctl({"watch", "-m", "tarn", "--timeout", "30", "--prometheus-file", file});

    EXPECT_EQ(result.exit_status, 5);
    // Just the start of the message is compared, since the reason after the path is left open.
    EXPECT_EQ(result.err.rfind("korvelctl: cannot write " + file + ": ", 0), 0u) << result.err;
}

}  // namespace
}  // namespace korvel::test
