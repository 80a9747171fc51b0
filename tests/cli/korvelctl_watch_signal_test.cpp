// A request to end (SIGTERM) ends watch cleanly: status 0, nothing on standard error, no half
// line. POSIX's: Windows has no such signal to send.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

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

}  // namespace
}  // namespace korvel::test
