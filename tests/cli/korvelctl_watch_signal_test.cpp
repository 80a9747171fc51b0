// A request to end (SIGTERM) ends watch cleanly: status 0, nothing on standard error, no half
// line. POSIX's: Windows has no such signal to send.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/sim_bench.h"

namespace korvel::test {
namespace {

TEST(WatchSignalTest, SigtermEndsTheWatchWithSuccessAndWholeLines) {
    SimBench bench;
    bench.Sim({"set", "tarn:0", "--id", "DESK-A"});
    // The shell writes its process number, then becomes korvelctl.
    auto watch = bench.Start("/bin/sh",
                             {"-c", "echo $$ > \"$0\"; exec \"$@\"", bench.PathOf("pid"),
                              KORVELCTL_PATH, "watch", "-m", "tarn", "--all", "--interval", "0.1"},
                             "out.txt");
    bench.WaitForLines("out.txt", 1);
    const pid_t pid = std::stoi(bench.WaitForLines("pid", 1));

    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    const ProcessResult result = watch->Wait();

    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.err, "");
    const std::string out = bench.ReadFile("out.txt");
    EXPECT_EQ(out.substr(out.find("  ")), "  DESK-A  REF on, VIDEO on\n");
}

// A retry's pause is no read: a stop ends it at once, and nothing is printed after the stop.
// With --all the pause may come while the rack is first listed, a busy unit's ID read being
// retried as every read is: the same holds there, not even the listing's failure is printed.
class RetryPauseSignalTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(RetryPauseSignalTest, SigtermEndsItAtOnce) {
    SimBench bench;
    bench.Sim({"set", "tarn:0", "--id", "DESK-A"});
    bench.Sim({"fault", "tarn:0", "busy"});
    std::vector<std::string> command{"-c", "echo $$ > \"$0\"; exec \"$@\"", bench.PathOf("pid"),
                                     KORVELCTL_PATH};
    command.insert(command.end(), GetParam().begin(), GetParam().end());
    auto watch = bench.Start("/bin/sh", command, "out.txt");
    const pid_t pid = std::stoi(bench.WaitForLines("pid", 1));
    // Well into the back-off, whose 20 pauses take over half a minute.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto stopped = std::chrono::steady_clock::now();

    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    const ProcessResult result = watch->Wait();

    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(10));
    EXPECT_EQ(bench.ReadFile("out.txt"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Watches, RetryPauseSignalTest,
    ::testing::Values(std::vector<std::string>{"watch", "-m", "tarn", "--retry", "20"},
                      std::vector<std::string>{"watch", "-m", "tarn", "--all", "--retry", "20"}),
    [](const ::testing::TestParamInfo<std::vector<std::string>>& info) {
        return info.param.size() == 5 ? std::string("OneUnit") : std::string("WholeRack");
    });

// --timeout ends a back-off too, and with a retry still pending no line has been printed.
TEST(WatchSignalTest, TimeoutEndsARetryPauseAtOnce) {
    SimBench bench;
    bench.Sim({"set", "tarn:0", "--id", "DESK-A"});
    bench.Sim({"fault", "tarn:0", "busy"});
    const auto start = std::chrono::steady_clock::now();

    const ProcessResult result =
        bench.Ctl({"watch", "-m", "tarn", "-t", "DESK-A", "--retry", "20", "--timeout", "1s"});

    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

struct ListingTimeoutCase {
    std::string name;
    std::vector<std::string> until;
    int exit_status;
    std::string err;
};

void PrintTo(const ListingTimeoutCase& c, std::ostream* os) {
    *os << c.name;
}

class ListingTimeoutTest : public ::testing::TestWithParam<ListingTimeoutCase> {};

// --timeout counts from the start of the watch, its listing of the rack included, and ends the
// listing's back-off (over half a minute here) as it ends a read's.
TEST_P(ListingTimeoutTest, TimeoutEndsTheListingsRetryPauseAtOnce) {
    const ListingTimeoutCase& c = GetParam();
    SimBench bench;
    bench.Sim({"set", "tarn:0", "--id", "DESK-A"});
    bench.Sim({"fault", "tarn:0", "busy"});
    std::vector<std::string> arguments{"watch",   "-m", "tarn",      "--all",
                                       "--retry", "20", "--timeout", "2s"};
    arguments.insert(arguments.end(), c.until.begin(), c.until.end());
    const auto start = std::chrono::steady_clock::now();

    const ProcessResult result = bench.Ctl(arguments);

    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result.exit_status, c.exit_status) << result.err;
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
    EXPECT_GE(took, std::chrono::seconds(2));
    EXPECT_LT(took, std::chrono::seconds(10));
}

INSTANTIATE_TEST_SUITE_P(
    Watch, ListingTimeoutTest,
    ::testing::Values(ListingTimeoutCase{"WithoutUntil", {}, 0, ""},
                      ListingTimeoutCase{
                          "BeforeUntilHeld",
                          {"--until", "both"},
                          8,
                          "korvelctl: --timeout 2s ended the watch before --until both held\n"}),
    [](const ::testing::TestParamInfo<ListingTimeoutCase>& info) { return info.param.name; });

// A reader that has gone (`| head -1`) ends a watch at once, not at its next change.
TEST(WatchSignalTest, AClosedReaderEndsTheWatch) {
    SimBench bench;
    auto pipeline = bench.Start(
        "/bin/bash",
        {"-c", "timeout 30 \"$0\" watch -m tarn --interval 1h | head -1; exit ${PIPESTATUS[0]}",
         KORVELCTL_PATH},
        "out.txt");
    const ProcessResult result = pipeline->Wait();

    EXPECT_EQ(result.exit_status, 0) << "124: the watch waited for its timeout";
    EXPECT_NE(bench.ReadFile("out.txt").find("REF on, VIDEO on"), std::string::npos);
}

// "-" is standard output for --save and standard input for --from, so profiles pipe.
TEST(ProfileStreamsTest, SaveAndFromTakeDashForTheStandardStreams) {
    SimBench bench;
    bench.Sim({"set", "selk:0", "--word", "0=0xfffe"});
    auto pipeline = bench.Start(
        "/bin/sh",
        {"-c",
         "\"$0\" read -m selk --save - | \"$0\" apply -m selk --from - Reference=External && "
         "\"$0\" read -m selk --save -",
         KORVELCTL_PATH},
        "out.txt");
    const ProcessResult result = pipeline->Wait();

    EXPECT_EQ(result.exit_status, 0) << result.err;
    const std::string out = bench.ReadFile("out.txt");
    EXPECT_EQ(
        out.rfind("{\n  \"model\": \"selk\",\n  \"fields\": {\n    \"Reference\": \"External\"", 0),
        0u)
        << out;
    EXPECT_EQ(bench.Words("selk:0")[0], 0xffffu);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "-"));
}

}  // namespace
}  // namespace korvel::test
