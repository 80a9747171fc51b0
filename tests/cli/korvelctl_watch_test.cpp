// watch of the built korvelctl on a simulated bench: a line at start and on each change, what
// ends it and with which status, and units that change, fail or go away while it runs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/cli/sim_bench.h"

namespace korvel::test {
namespace {

using Commands = std::vector<std::vector<std::string>>;

// A watch's time, UTC to the millisecond; 0 stands for a digit.
constexpr std::string_view kTimeShape = "0000-00-00T00:00:00.000Z";

bool IsTime(std::string_view text) {
    if (text.size() != kTimeShape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kTimeShape[i] == '0' ? !digit : text[i] != kTimeShape[i]) return false;
    }
    return true;
}

// The output with the time that starts a line put as {T}; everything else stays as it is.
std::string WithTimesMarked(std::string out) {
    std::size_t start = 0;
    while (start < out.size()) {
        if (IsTime(std::string_view(out).substr(start, kTimeShape.size())))
            out.replace(start, kTimeShape.size(), "{T}");
        const std::size_t end = out.find('\n', start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// Two Tarns with IDs, for --all.
const Commands kDesks = {{"set", "tarn:0", "--id", "DESK-A"}, {"add", "tarn", "--id", "DESK-B"}};

std::vector<std::string> Watch(std::vector<std::string> more) {
    std::vector<std::string> arguments{"watch", "-m", "tarn", "--interval", "0.1"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

struct EndCase {
    std::string name;
    Commands setup;
    std::vector<std::string> arguments;
    int exit_status;
    // Standard output, whole; {T} stands for a time.
    std::string out;
    std::string error;  // the whole message line; empty: nothing on standard error
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class WatchEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(WatchEndTest, EndsWithItsStatusAndPrintsOnlyChanges) {
    const EndCase& c = GetParam();
    SimBench bench;
    for (const auto& command : c.setup) bench.Sim(command);

    const ProcessResult result = bench.Ctl(c.arguments);

    EXPECT_EQ(result.exit_status, c.exit_status) << result.err;
    EXPECT_EQ(WithTimesMarked(result.out), c.out);
    EXPECT_EQ(result.err, c.error.empty() ? "" : "korvelctl: " + c.error + "\n");
}

const EndCase kEndCases[] = {
    // The unit is the same at every read: the start line only.
    {"CountOfUnchangedReads", {}, Watch({"--count", "3"}), 0, "{T}  -  REF on, VIDEO on\n", ""},
    {"TimeoutWithoutUntil", {}, Watch({"--timeout", "0.3"}), 0, "{T}  -  REF on, VIDEO on\n", ""},
    {"UntilHoldsAtStart", kDesks, Watch({"--all", "--until", "both", "--timeout", "30"}), 0,
     "{T}  DESK-A  REF on, VIDEO on\n{T}  DESK-B  REF on, VIDEO on\n", ""},
    {"UntilLostAtStart",
     {{"set", "tarn:0", "--status", "0x2"}},
     Watch({"--until", "lost"}),
     0,
     "{T}  -  REF off, VIDEO on\n",
     ""},
    {"TimeoutBeforeUntil",
     {{"set", "tarn:0", "--status", "0x1"}},
     Watch({"--until", "video", "--timeout", "0.3"}),
     8,
     "{T}  -  REF on, VIDEO off\n",
     "--timeout 0.3 ended the watch before --until video held"},
    {"CountBeforeUntil", kDesks, Watch({"--all", "--until", "lost", "--count", "2"}), 8,
     "{T}  DESK-A  REF on, VIDEO on\n{T}  DESK-B  REF on, VIDEO on\n",
     "--count 2 ended the watch before --until lost held"},
    // A unit that fails and then answers again shows both.
    {"BusyThenAnswers",
     {{"fault", "tarn:0", "busy:2"}},
     Watch({"--count", "4"}),
     0,
     "{T}  -  Target device is busy.\n{T}  -  REF on, VIDEO on\n",
     ""},
    {"TargetShownPadded",
     {{"set", "tarn:0", "--id", "A"}},
     Watch({"-t", "A", "--count", "1"}),
     0,
     "{T}  A  REF on, VIDEO on\n",
     ""},
    {"IntervalTooShort",
     {},
     {"watch", "-m", "tarn", "--interval", "0.05"},
     2,
     "",
     "--interval must be a duration from 100ms to 24h: seconds, or a number with ms, s, m or h "
     "(500ms, 1m), not \"0.05\""},
    {"AllRefusesUnitWithoutId",
     {{"add", "tarn", "--id", "DESK-B"}},
     Watch({"--all"}),
     6,
     "",
     "--all needs a target ID on every unit; unit 1 of 2 has none"},
    {"TargetAndAll", {}, Watch({"--all", "-t", "X"}), 2, "", "give --target or --all, not both"},
};

INSTANTIATE_TEST_SUITE_P(Cases, WatchEndTest, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return info.param.name; });

// Lines of a file the watch's output went to; on Windows they end in "\r\n".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// What follows the time on each line.
std::vector<std::string> Changes(const std::string& text) {
    std::vector<std::string> changes;
    for (const std::string& line : Lines(text)) {
        EXPECT_TRUE(IsTime(std::string_view(line).substr(0, kTimeShape.size()))) << line;
        changes.push_back(line.substr(line.find("  ") + 2));
    }
    return changes;
}

TEST(WatchTest, ReportsARefLostMidWatchAndKeepsTheMetricsFile) {
    SimBench bench;
    for (const auto& command : kDesks) bench.Sim(command);
    auto watch = bench.Start(KORVELCTL_PATH,
                             Watch({"--all", "--until", "lost", "--timeout", "50",
                                    "--prometheus-file", bench.PathOf("rack.prom")}),
                             "out.txt");
    bench.WaitForLines("out.txt", 2);

    bench.Sim({"set", "DESK-B", "--status", "0x2"});
    const ProcessResult result = watch->Wait();

    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(Changes(bench.ReadFile("out.txt")),
              (std::vector<std::string>{"DESK-A  REF on, VIDEO on", "DESK-B  REF on, VIDEO on",
                                        "DESK-B  REF off, VIDEO on"}));
    const std::string metrics = bench.ReadFile("rack.prom");
    EXPECT_NE(metrics.find("korvel_ref_locked{model=\"tarn\",target=\"DESK-B\"} 0\n"),
              std::string::npos)
        << metrics;
    EXPECT_NE(metrics.find("korvel_ref_locked{model=\"tarn\",target=\"DESK-A\"} 1\n"),
              std::string::npos)
        << metrics;
}

TEST(WatchTest, UntilBothEndsOnceTheSignalsComeUp) {
    SimBench bench;
    bench.Sim({"set", "tarn:0", "--status", "0x1"});
    auto watch =
        bench.Start(KORVELCTL_PATH, Watch({"--until", "both", "--timeout", "50"}), "out.txt");
    bench.WaitForLines("out.txt", 1);

    bench.Sim({"set", "tarn:0", "--status", "0x3"});
    const ProcessResult result = watch->Wait();

    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(Changes(bench.ReadFile("out.txt")),
              (std::vector<std::string>{"-  REF on, VIDEO off", "-  REF on, VIDEO on"}));
}

// A removed unit is an error line of its own while the others are still watched; as JSON, every
// line is one object.
TEST(WatchTest, AUnitRemovedMidWatchIsAnErrorLine) {
    SimBench bench;
    for (const auto& command : kDesks) bench.Sim(command);
    auto watch =
        bench.Start(KORVELCTL_PATH,
                    Watch({"--all", "--json", "--until", "lost", "--timeout", "50"}), "out.txt");
    bench.WaitForLines("out.txt", 2);

    bench.Sim({"remove", "DESK-B"});
    // DESK-A is read before DESK-B in every round, so the round that sees DESK-A without VIDEO
    // and ends the watch also sees DESK-B gone, if no earlier round did.
    bench.Sim({"set", "DESK-A", "--status", "0x1"});
    const ProcessResult result = watch->Wait();

    EXPECT_EQ(result.exit_status, 0) << result.err;
    std::vector<nlohmann::json> lines;
    for (const std::string& line : Lines(bench.ReadFile("out.txt"))) {
        lines.push_back(nlohmann::json::parse(line));
        EXPECT_TRUE(IsTime(lines.back().at("time").get<std::string>()));
        EXPECT_EQ(lines.back().at("model"), "tarn");
    }
    ASSERT_EQ(lines.size(), 4u) << bench.ReadFile("out.txt");
    EXPECT_EQ(lines[0].at("target"), "DESK-A");
    EXPECT_EQ(lines[0].at("ref"), true);
    EXPECT_EQ(lines[0].at("video"), true);
    EXPECT_EQ(lines[0].at("status_word"), "0x00000003");
    EXPECT_EQ(lines[1].at("target"), "DESK-B");
    // Both may come in one round, DESK-A's first.
    if (lines[2].at("target") == "DESK-A") std::swap(lines[2], lines[3]);
    EXPECT_EQ(lines[2].at("target"), "DESK-B");
    EXPECT_EQ(lines[2].at("error"), "Connection error.");
    EXPECT_FALSE(lines[2].contains("ref"));
    EXPECT_EQ(lines[3].at("target"), "DESK-A");
    EXPECT_EQ(lines[3].at("video"), false);
    EXPECT_EQ(lines[3].at("status_word"), "0x00000001");
}

}  // namespace
}  // namespace korvel::test
