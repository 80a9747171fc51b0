// Set ID on the scripted fake: the order of its refusals and when it asks before writing.
#include "commands/set_target_id.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "device/korvel_contract.h"
#include "tests/fake/fake_library.h"

namespace {

using korvel::commands::SetIdOutcome;
using korvel::commands::SetIdRefusal;
using korvel::fake::FakeLibrary;
using korvel::fake::FakeUnit;
using korvel::fake::ScriptedResult;
using Texts = std::vector<std::string>;

// Builds a unit without attaching it, so that a case can hold it by value. The fields not set here
// keep the defaults of FakeUnit, and the test body copies the finished list into the fake.
FakeUnit Unit(int32_t model_type, std::string id) {
    FakeUnit unit;
    unit.model_type = model_type;
    unit.target_id = std::move(id);
    return unit;
}

FakeUnit Rimo(std::string id) {
    return Unit(korvel::kRimoModel, std::move(id));
}

// One run of Set ID: the state of the fake, the input, and everything observable afterwards. The
// result code and the refusal are separate: the cases that expect a refusal expect kSuccess beside
// it, and those that expect a failure code expect kNone.
struct SetIdCase {
    std::string name;
    // Attached in this order. The place in the list is the number in recorded handles, so the
    // first unit appears as #0.
    std::vector<FakeUnit> units;
    std::string new_id;
    std::vector<ScriptedResult> script;
    // Picked so that a wrong question shows. Where a refusal is due it is true, so asking by
    // mistake could lead on to a write; for the unit without an ID it is false, so asking could
    // cancel the expected write.
    bool answer;  // to the question, if asked
    int32_t result;
    SetIdRefusal refusal;
    // The exact texts passed to the callback, in order. An empty list means that the callback must
    // not run at all.
    Texts questions;
    std::optional<std::string> written;  // the WriteTargetID call, if made
    // What the user is to be told. It is empty both after a completed write and after a cancel, so
    // the message alone doesn't tell these two apart.
    std::optional<std::string> message;
};

// ctest names the case, not its bytes.
void PrintTo(const SetIdCase& c, std::ostream* os) {
    *os << c.name;
}

class SetTargetIdTest : public ::testing::TestWithParam<SetIdCase> {
  protected:
    // The fake is one instance for the whole program. Without the reset, units, scripted results
    // and recorded calls of an earlier case would leak into this one.
    void SetUp() override { FakeLibrary::Instance().Reset(); }
};

// Runs SetTargetId once against the scripted fake and compares outcome, questions, write and
// message. The callback stands for the user: it notes the question first and then gives the
// scripted answer.
TEST_P(SetTargetIdTest, RefusesInOrderAndAsksOnlyBeforeReplacingAnId) {
    const SetIdCase& c = GetParam();
    FakeLibrary& lib = FakeLibrary::Instance();
    lib.units = c.units;
    lib.results = c.script;
    Texts questions;
    KorvelApi api(korvel::kRimoModel);
    const SetIdOutcome outcome =
        korvel::commands::SetTargetId(api, c.new_id, [&](const std::string& question) {
            questions.push_back(question);
            return c.answer;
        });
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.refusal, c.refusal);
    EXPECT_EQ(questions, c.questions);
    std::optional<std::string> written;
    for (const std::string& call : lib.calls) {
        // rfind with position 0 can match only at the start, so this is a prefix test. The fake
        // records a call before it decides the result, which is why a write that fails still shows
        // up here.
        if (call.rfind("WriteTargetID", 0) == 0) written = call;
    }
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(korvel::commands::MessageText(outcome), c.message);
}

const Texts kNotAsked;
// The line break and the blank before the old ID are part of the text.
const Texts kAskedOldToNew = {"Do you want to change\n OLD to NEW"};

// Several cases make two conditions true at once to show which one wins. Two units with an empty
// ID give kMultipleDevices; no Rimo unit with an empty ID gives kTargetIdEmpty, and only a
// non-empty ID then reaches kDeviceNotFound. A Selk unit stands in for "no unit" to show that
// other models aren't counted. The failing write uses code 9, which has no text of its own, so the
// message carries the number.
INSTANTIATE_TEST_SUITE_P(Cases, SetTargetIdTest,
                         ::testing::Values(
                             // The listing comes first: its failure wins over every refusal.
                             SetIdCase{"ListingFailsWithTwoUnits",
                                       {Rimo("A"), Rimo("B")},
                                       "",
                                       {{"GetDeviceCount", {}, 1}},
                                       true,
                                       korvel::kConnectionError,
                                       SetIdRefusal::kNone,
                                       kNotAsked,
                                       {},
                                       "Connection error."},
                             SetIdCase{"TwoUnitsBeforeAnEmptyId",
                                       {Rimo("A"), Rimo("B")},
                                       "",
                                       {},
                                       true,
                                       korvel::kSuccess,
                                       SetIdRefusal::kMultipleDevices,
                                       kNotAsked,
                                       {},
                                       "Multiple devices are connected."},
                             SetIdCase{"EmptyIdBeforeNoUnit",
                                       {Unit(korvel::kSelkModel, "other")},
                                       "",
                                       {},
                                       true,
                                       korvel::kSuccess,
                                       SetIdRefusal::kTargetIdEmpty,
                                       kNotAsked,
                                       {},
                                       "Target ID is empty."},
                             SetIdCase{"EmptyIdBeforeTheQuestion",
                                       {Rimo("OLD")},
                                       "",
                                       {},
                                       true,
                                       korvel::kSuccess,
                                       SetIdRefusal::kTargetIdEmpty,
                                       kNotAsked,
                                       {},
                                       "Target ID is empty."},
                             SetIdCase{"NoUnitOfTheModel",
                                       {Unit(korvel::kSelkModel, "other")},
                                       "NEW",
                                       {},
                                       true,
                                       korvel::kDeviceNotFound,
                                       SetIdRefusal::kNone,
                                       kNotAsked,
                                       {},
                                       "Device not found."},
                             SetIdCase{"UnitWithoutIdIsWrittenWithoutAsking",
                                       {Rimo("")},
                                       "NEW",
                                       {},
                                       false,
                                       korvel::kSuccess,
                                       SetIdRefusal::kNone,
                                       kNotAsked,
                                       "WriteTargetID(#0,\"NEW\")",
                                       {}},
                             SetIdCase{"YesReplacesTheId",
                                       {Rimo("OLD")},
                                       "NEW",
                                       {},
                                       true,
                                       korvel::kSuccess,
                                       SetIdRefusal::kNone,
                                       kAskedOldToNew,
                                       "WriteTargetID(#0,\"NEW\")",
                                       {}},
                             SetIdCase{"NoCancelsWithoutAWrite",
                                       {Rimo("OLD")},
                                       "NEW",
                                       {},
                                       false,
                                       korvel::kSuccess,
                                       SetIdRefusal::kCancelled,
                                       kAskedOldToNew,
                                       {},
                                       {}},
                             SetIdCase{"WriteFails",
                                       {Rimo("OLD")},
                                       "NEW",
                                       {{"WriteTargetID", {}, 9}},
                                       true,
                                       9,
                                       SetIdRefusal::kNone,
                                       kAskedOldToNew,
                                       "WriteTargetID(#0,\"NEW\")",
                                       "Unknown error (code 9)."}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
