// --retry through the built korvelctl on a simulated bench whose unit is busy for its next K
// calls: the call log shows every retry, and only a busy answer is retried.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/cli/sim_bench.h"

namespace korvel::test {
namespace {

using Calls = std::vector<std::string>;

// Checks through the bench's call log that --retry repeats a device call just after a busy answer
// and no more often than asked. A fault makes the unit answer busy for a set number of calls,
// korvelctl runs, and the logged calls are compared with the expected ones. CallsOf picks one
// function's entries in log order; the space after the name keeps a longer name with the same
// beginning out. Further tests run the option on the device commands and with malformed counts.
Calls CallsOf(const SimBench& bench, const std::string& function) {
    Calls calls;
    for (const std::string& call : bench.CallLog()) {
        if (call.starts_with(function + " ")) calls.push_back(call);
    }
    return calls;
}

// The fault is the whole argument list for the simulator, and read_status holds the expected calls
// in order, each with the code it returned.
struct StatusRetryCase {
    std::string name;
    std::vector<std::string> fault;
    std::vector<std::string> retry;  // arguments added to `status -m tarn`
    int exit_status;
    std::string error;  // the message line; empty: nothing on standard error
    Calls read_status;  // the logged ReadStatus calls
};

// Makes GoogleTest print the case name in place of the struct's bytes.
void PrintTo(const StatusRetryCase& c, std::ostream* os) {
    *os << c.name;
}

class StatusRetryTest : public ::testing::TestWithParam<StatusRetryCase> {};

TEST_P(StatusRetryTest, RetriesABusyUnitUpToN) {
    const StatusRetryCase& c = GetParam();
    SimBench bench;
    // The fault is set before korvelctl starts, so its first status call is already counted
    // against it.
    bench.Sim(c.fault);
    std::vector<std::string> arguments{"status", "-m", "tarn"};
    arguments.insert(arguments.end(), c.retry.begin(), c.retry.end());

    const ProcessResult result = bench.Ctl(arguments);

    EXPECT_EQ(result.exit_status, c.exit_status) << result.err;
    // The error text is compared whole, so a busy answer that a later retry gets past must not
    // print anything.
    EXPECT_EQ(result.err, c.error.empty() ? "" : "korvelctl: " + c.error + "\n");
    // Comparing the whole list checks the number of tries, their results and their order together.
    EXPECT_EQ(CallsOf(bench, "Korvel_ReadStatus"), c.read_status);
}

// The number after the arrow is the code the call returned: 3 is the busy answer and 0 is success.
const std::string kBusy = "Korvel_ReadStatus -> 3";
const std::string kAnswered = "Korvel_ReadStatus -> 0";

// N retries allow N + 1 calls. With busy:2 and --retry 2 the third call answers; with busy:5 the
// same option stops after three busy answers. Without the option a single call is made, although
// one retry would have got past busy:1. Code 2 ends the command after one call, even with three
// retries left.
INSTANTIATE_TEST_SUITE_P(Cases, StatusRetryTest,
                         ::testing::Values(StatusRetryCase{"AnswersOnTheThirdCall",
                                                           {"fault", "tarn:0", "busy:2"},
                                                           {"--retry", "2"},
                                                           0,
                                                           "",
                                                           {kBusy, kBusy, kAnswered}},
                                           StatusRetryCase{"GivesUpAfterNRetries",
                                                           {"fault", "tarn:0", "busy:5"},
                                                           {"--retry", "2"},
                                                           3,
                                                           "Target device is busy.",
                                                           {kBusy, kBusy, kBusy}},
                                           StatusRetryCase{"NoRetryByDefault",
                                                           {"fault", "tarn:0", "busy:1"},
                                                           {},
                                                           3,
                                                           "Target device is busy.",
                                                           {kBusy}},
                                           StatusRetryCase{"OtherCodesAreNotRetried",
                                                           {"fault", "tarn:0", "wrong-mode"},
                                                           {"--retry", "3"},
                                                           3,
                                                           "Operation mode is wrong.",
                                                           {"Korvel_ReadStatus -> 2"}}),
                         [](const auto& info) { return info.param.name; });

// Every device command takes --retry and gets past a unit busy for its next two calls.
class EveryCommandRetryTest : public ::testing::TestWithParam<std::vector<std::string>> {};

// The busy answers may fall on whichever calls a command makes first, so this test counts them
// over the whole log and not for one function.
TEST_P(EveryCommandRetryTest, GetsPastTwoBusyAnswers) {
    SimBench bench;
    // The profile agrees with the unit's initial Reference, which the diff command needs: it ends
    // with 0 only when nothing differs.
    bench.WriteFile("selk.json", R"({"model": "selk", "fields": {"Reference": "External"}})");
    bench.Sim({"fault", "selk:0", "busy:2"});
    std::vector<std::string> arguments = GetParam();
    for (std::string& argument : arguments) {
        // The parameter lists are fixed before a bench exists, so PROFILE stands in for a path
        // known only here.
        if (argument == "PROFILE") argument = bench.PathOf("selk.json");
    }
    arguments.insert(arguments.end(), {"-m", "selk", "--retry", "2"});

    const ProcessResult result = bench.Ctl(arguments);

    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const Calls calls = bench.CallLog();
    const auto busy = std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
        return call.ends_with(" -> 3");
    });
    // Exactly two means that both busy answers were met and retried, and that no further one
    // followed.
    EXPECT_EQ(busy, 2);
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryCommandRetryTest,
                         ::testing::Values(std::vector<std::string>{"read"},
                                           std::vector<std::string>{"apply", "Reference=1"},
                                           std::vector<std::string>{"diff", "--from", "PROFILE"},
                                           std::vector<std::string>{"status"},
                                           std::vector<std::string>{"version"},
                                           std::vector<std::string>{"set-id", "CAM1"},
                                           std::vector<std::string>{"get-id"}),
                         [](const auto& info) {
                             // GoogleTest test names may not contain a hyphen, so set-id becomes
                             // setid.
                             std::string name = info.param.front();
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

class BadRetryTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BadRetryTest, IsAUsageErrorBeforeAnyCall) {
    SimBench bench;
    const ProcessResult result = bench.Ctl({"status", "-m", "selk", "--retry", GetParam()});
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_EQ(result.err, "korvelctl: --retry: '" + GetParam() +
                              "' is no retry count; give a whole number from 0 to 20 (see "
                              "korvelctl status --help)\n");
    EXPECT_EQ(bench.LoggedCalls(), 0u);
}

// The value 21 lies just past the upper limit of 20, and the empty string checks that a blank
// argument is not read as 0. No name generator is given, as values like "-1" are not valid test
// names; GoogleTest numbers the cases instead.
INSTANTIATE_TEST_SUITE_P(Values, BadRetryTest,
                         ::testing::Values("-1", "abc", "21", "1.5", "", "1000"));

}  // namespace
}  // namespace korvel::test
