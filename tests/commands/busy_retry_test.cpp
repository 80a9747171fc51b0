// A busy answer retried per library call, on the scripted fake: which calls are made again, how
// long each pause is, and that the desktop program's default makes every call once.
#include "device/busy_retry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commands/unit_commands.h"
#include "device/korvel_contract.h"
#include "device/korvel_settings.h"
#include "tests/fake/fake_library.h"

namespace {

using korvel::fake::FakeLibrary;
using korvel::fake::ScriptedResult;
using Calls = std::vector<std::string>;

// A busy or failing answer put into the fake's script, and what must follow from it: the final
// result, the exact library calls and the pauses between them. `retries` counts the extra tries
// after the first call, so 2 allows three calls in all.
struct RetryCase {
    std::string name;
    int retries;
    ScriptedResult script;
    std::optional<std::size_t> answers_after_pauses;  // the script ends after this many pauses
    int32_t result;
    Calls calls;
    std::vector<int> pauses_ms;
};

void PrintTo(const RetryCase& c, std::ostream* os) {
    *os << c.name;
}

class BusyRetryTest : public ::testing::TestWithParam<RetryCase> {
  protected:
    // The fake is one instance shared by all tests in the process, so its calls and script are
    // cleared before each case.
    void SetUp() override {
        FakeLibrary::Instance().Reset();
        FakeLibrary::Instance().units.emplace_back();  // one Rimo
    }
};

TEST_P(BusyRetryTest, RetriesOnlyTheBusyCallWithGrowingPauses) {
    const RetryCase& c = GetParam();
    FakeLibrary& lib = FakeLibrary::Instance();
    lib.results = {c.script};
    std::vector<int> pauses_ms;
    // The policy's pause function only records the length and returns, so the cases run without
    // real waiting. It holds references to locals, which are declared before the api and therefore
    // outlive it.
    korvel::BusyRetry policy{c.retries, [&](std::chrono::milliseconds pause) {
                                 pauses_ms.push_back(static_cast<int>(pause.count()));
                                 // Clearing the script during a pause makes the next try succeed.
                                 // The check comes after the push, so 1 means the first retry is
                                 // answered; an empty optional never equals the size, and the
                                 // script then stays for the whole case.
                                 if (pauses_ms.size() == c.answers_after_pauses)
                                     lib.results.clear();
                             }};
    KorvelApi api(korvel::kRimoModel);
    api.RetryBusyCalls(policy);

    // One command makes several library calls in turn: connect, the two setting words, then the
    // preset number. That shows that a retry repeats the busy call alone and not the ones already
    // answered.
    EXPECT_EQ(korvel::commands::ReadSettings(api, "", 0), c.result);
    EXPECT_EQ(lib.calls, c.calls);
    EXPECT_EQ(pauses_ms, c.pauses_ms);
}

const Calls kRead{"Connect(0)", "ReadSettingEx(#0,0)", "ReadSettingEx(#0,1)", "ReadPresetNo(#0)"};

// Pauses start at 100 ms and double up to 2000. With 7 retries, ReadPresetNo is called 8 times
// with 7 pauses between: 100, 200, 400, 800, 1600, then 2000 twice, where doubling would have
// given 3200 and 6400. No pause follows the last try, and its busy code is the result.
const std::vector<RetryCase> kCases{
    RetryCase{"DefaultMakesEachCallOnce",
              0,
              {"ReadSettingEx", 0, korvel::kBusy},
              std::nullopt,
              korvel::kBusy,
              {"Connect(0)", "ReadSettingEx(#0,0)"},
              {}},
    RetryCase{"ExtraWordBusyTwiceThenAnswers",
              2,
              {"ReadSettingEx", 1, korvel::kBusy},
              2,
              korvel::kSuccess,
              {"Connect(0)", "ReadSettingEx(#0,0)", "ReadSettingEx(#0,1)", "ReadSettingEx(#0,1)",
               "ReadSettingEx(#0,1)", "ReadPresetNo(#0)"},
              {100, 200}},
    RetryCase{"GivesUpAfterTheRetriesWithPausesCappedAtTwoSeconds",
              7,
              {"ReadPresetNo", std::nullopt, korvel::kBusy},
              std::nullopt,
              korvel::kBusy,
              {"Connect(0)", "ReadSettingEx(#0,0)", "ReadSettingEx(#0,1)", "ReadPresetNo(#0)",
               "ReadPresetNo(#0)", "ReadPresetNo(#0)", "ReadPresetNo(#0)", "ReadPresetNo(#0)",
               "ReadPresetNo(#0)", "ReadPresetNo(#0)", "ReadPresetNo(#0)"},
              {100, 200, 400, 800, 1600, 2000, 2000}},
    RetryCase{"OtherCodesFailAtOnce",
              3,
              {"ReadSettingEx", 0, korvel::kWrongOperationMode},
              std::nullopt,
              korvel::kWrongOperationMode,
              {"Connect(0)", "ReadSettingEx(#0,0)"},
              {}},
    RetryCase{"AnswerAfterOneRetry",
              3,
              {"ReadSettingEx", 0, korvel::kBusy},
              1,
              korvel::kSuccess,
              {"Connect(0)", "ReadSettingEx(#0,0)", "ReadSettingEx(#0,0)", "ReadSettingEx(#0,1)",
               "ReadPresetNo(#0)"},
              {100}}};

INSTANTIATE_TEST_SUITE_P(Cases, BusyRetryTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RetryCase>& info) {
                             // The name becomes part of the test's name, so it must be unique
                             // among the cases and made of letters and digits.
                             return info.param.name;
                         });

}  // namespace
