// Stop requests held for a clean end: a held SIGINT or SIGTERM no longer ends the process and the
// next wait sees it; one the parent ignored stays ignored. Each case runs in a child of its own,
// since holding changes the process for good.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/platform.h"
#include "tests/support/child_process.h"
#include "tests/support/child_role.h"

namespace korvel::test {
namespace {

constexpr int kSeen = 0;
constexpr int kNotSeen = 1;
constexpr int kSeenTooEarly = 2;

// Arguments: the signal (INT or TERM), then "ignored" or "default".
int RaiseWhileHeld(const std::vector<std::string>& arguments) {
    const int stop_signal = arguments.at(0) == "INT" ? SIGINT : SIGTERM;
    if (arguments.at(1) == "ignored") ::signal(stop_signal, SIG_IGN);
    base::HoldStopRequests();
    if (base::WaitUnlessStopped(std::chrono::milliseconds(0))) return kSeenTooEarly;
    // raise() leaves a held signal pending at once, so a wait that only looks must see it.
    ::raise(stop_signal);
    return base::WaitUnlessStopped(std::chrono::milliseconds(0)) ? kSeen : kNotSeen;
}

const ChildRole kRaiseWhileHeld("raise-while-held", &RaiseWhileHeld);

struct StopCase {
    std::string signal;
    std::string disposition;
    int exit_status;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.signal << " " << c.disposition;
}

class StopRequestTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopRequestTest, IsHeldForTheNextWait) {
    const StopCase& c = GetParam();
    const ProcessResult result = RunProcess(
        ThisProgram(), ChildRoleArguments("raise-while-held", {c.signal, c.disposition}));
    EXPECT_EQ(result.exit_status, c.exit_status) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, StopRequestTest,
                         ::testing::Values(StopCase{"TERM", "default", kSeen},
                                           StopCase{"INT", "default", kSeen},
                                           // A background job's Ctrl+C stays ignored.
                                           StopCase{"INT", "ignored", kNotSeen}),
                         [](const auto& info) {
                             return info.param.signal + "_" + info.param.disposition;
                         });

}  // namespace
}  // namespace korvel::test
