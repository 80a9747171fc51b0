// apply's Field=Value arguments: every way a value may be given, and the message for each way
// it can be wrong.
#include "commands/field_assignments.h"

#include <gtest/gtest.h>

#include <string>

#include "commands/command_error.h"
#include "models/model_layout.h"

namespace korvel::cli {
using namespace korvel::commands;
namespace {

// Runs Field=Value arguments through ParseAssignments against the layouts of four models. A good
// case gives the number its field must end up with, while all other fields stay unset; a bad case
// gives the full text of the CommandError. The last test passes three arguments in one call and
// finds them together in one FieldValues.
struct GoodCase {
    std::string model;
    std::string argument;
    std::string field;
    int32_t value;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing case with it,
// instead of dumping the struct's bytes.
void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << c.model << " " << c.argument;
}

class AssignmentTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(AssignmentTest, GivesTheFieldItsValueAndNoOther) {
    const GoodCase& c = GetParam();
    const ModelLayout& model = *FindModelLayout(c.model);
    const std::string argument = c.argument;
    // The pointer and the count 1 stand for a list with a single argument.
    const FieldValues values = ParseAssignments(model, {&argument, 1});

    // Values are held by position, so the field found by name is turned into its index first.
    // c.field has the layout's spelling even where the argument differs in case, as videoinputmode
    // does.
    const std::size_t index = values.IndexOf(*FindField(model, c.field));
    EXPECT_EQ(values.at(index), c.value);
    // A field that was not named must hold no value at all. A 0 would not do, because it is a real
    // setting: HdFormat=1080 gives 0.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != index) {
            EXPECT_FALSE(values.at(i).has_value()) << values.field(i).name;
        }
    }
}

// The expected number is a choice's index or, for a field without choices, the number itself.
// Texts match in any case, so dvi-a gives 6, and texts are tried before indices: HdFormat=720
// gives index 1, the same as HdFormat=1. OperationModeAspect takes 7 as an index because its text
// is shared with other choices and would be refused.
INSTANTIATE_TEST_SUITE_P(
    Values, AssignmentTest,
    ::testing::Values(
        GoodCase{"rimo", "Reference=INTERNAL", "Reference", 1},
        GoodCase{"rimo", "videoinputmode=dvi-a", "VideoInputMode", 6},
        GoodCase{"rimo", "VideoInputMode=4", "VideoInputMode", 4},
        // Rimo's bits 0 and 1 take the texts of either meaning.
        GoodCase{"rimo", "SdSetupLevelOrPeakCorrection=on", "SdSetupLevelOrPeakCorrection", 1},
        GoodCase{"rimo", "SdSetupLevelOrPeakCorrection=7.5ire", "SdSetupLevelOrPeakCorrection", 0},
        GoodCase{"rimo", "ComponentLevelOrRetimingMode=Betacam", "ComponentLevelOrRetimingMode", 1},
        GoodCase{"rimo", "ComponentLevelOrRetimingMode=60Hz to 50Hz",
                 "ComponentLevelOrRetimingMode", 1},
        GoodCase{"rimo", "HorizontalPosition=-128", "HorizontalPosition", -128},
        GoodCase{"rimo", "HorizontalPosition=+127", "HorizontalPosition", 127},
        // A text that looks like a number is still the text.
        GoodCase{"ulvo", "HdFormat=720", "HdFormat", 1},
        GoodCase{"ulvo", "HdFormat=1080", "HdFormat", 0},
        GoodCase{"ulvo", "HdFormat=1", "HdFormat", 1},
        GoodCase{"ulvo", "TestPatternNumber=1", "TestPatternNumber", 1},
        GoodCase{"ulvo", "TestPatternNumber=255", "TestPatternNumber", 255},
        GoodCase{"selk", "OperationModeAspect=7", "OperationModeAspect", 7},
        GoodCase{"selk", "OperationModeAspect=1080p30-24 -> 1080i(psf)", "OperationModeAspect", 9},
        GoodCase{"tarn", "Ch1VerticalFlip=ON", "Ch1VerticalFlip", 1},
        GoodCase{"tarn", "Structure3D=side by side(half)", "Structure3D", 2}));

struct BadCase {
    std::string model;
    std::string argument;
    std::string message;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.model << " " << c.argument;
}

class BadAssignmentTest : public ::testing::TestWithParam<BadCase> {};

// The whole message is compared, so a change to a layout's choices, ranges or field names shows up
// here as well as a change of wording.
TEST_P(BadAssignmentTest, IsAUsageErrorSayingWhatIsValid) {
    const BadCase& c = GetParam();
    const std::string argument = c.argument;
    try {
        ParseAssignments(*FindModelLayout(c.model), {&argument, 1});
        // Reached only if the call returns; an exception of another type passes the handler below
        // and is reported by GoogleTest.
        ADD_FAILURE() << "accepted";
    } catch (const CommandError& e) {
        EXPECT_EQ(e.code(), ExitCode::kUsage);
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

// The part after "valid:" follows the kind of field: choice texts with an index range, or a number
// range. The twenty nines do not fit in 64 bits and must get the same range message as any other
// bad number, not a wrapped value. Hex and fractions are refused too. A text shared by several
// choices is not settled by taking the first; the message lists their indices instead.
INSTANTIATE_TEST_SUITE_P(
    Values, BadAssignmentTest,
    ::testing::Values(
        BadCase{"tarn", "AudioChannel=-1",
                "AudioChannel has no value \"-1\"; valid: 1/2ch, 3/4ch, 5/6ch, 7/8ch, or the index "
                "0..3"},
        BadCase{"selk", "Input=", "Input has no value \"\"; valid: SDI, HDMI, or the index 0..1"},
        BadCase{"rimo", "SdSetupLevelOrPeakCorrection=2",
                "SdSetupLevelOrPeakCorrection has no value \"2\"; valid: OFF, ON (HD inputs), "
                "7.5IRE, 0IRE (SD inputs), or the index 0..1"},
        BadCase{"rimo", "HorizontalPosition=1.5",
                "HorizontalPosition has no value \"1.5\"; valid: a number -128..127"},
        BadCase{"rimo", "HorizontalPosition=0x10",
                "HorizontalPosition has no value \"0x10\"; valid: a number -128..127"},
        BadCase{"ulvo", "TestPatternNumber=99999999999999999999",
                "TestPatternNumber has no value \"99999999999999999999\"; valid: a number 1..255"},
        BadCase{"selk", "OperationModeAspect=Through",
                "OperationModeAspect: \"Through\" names the choices 0, 6, 7, 8; give the index"},
        BadCase{"tarn", "=on",
                "tarn has no field \"\"; fields: Structure3D, FlagDisable3D, WideScreenFlagSd, "
                "ProgressiveFlagSd, AudioChannel, ChannelSelect, Ch1VerticalFlip, "
                "Ch1HorizontalFlip, Ch2VerticalFlip, Ch2HorizontalFlip"}));

struct HintCase {
    std::string model;
    std::string example;
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.model;
}

class NotAnAssignmentTest : public ::testing::TestWithParam<HintCase> {};

// The hint names a field of the model shown and a value it takes, typed without quotes, that
// changes the field from its first choice.
TEST_P(NotAnAssignmentTest, HintsAnAssignmentTheModelTakes) {
    const HintCase& c = GetParam();
    const ModelLayout& model = *FindModelLayout(c.model);
    const std::string argument = "Reference";
    try {
        ParseAssignments(model, {&argument, 1});
        ADD_FAILURE() << "accepted";
    } catch (const CommandError& e) {
        EXPECT_EQ(e.code(), ExitCode::kUsage);
        EXPECT_EQ(std::string(e.what()),
                  "\"Reference\" is not Field=Value (e.g. " + c.example + ")");
    }

    const FieldValues values = ParseAssignments(model, {&c.example, 1});
    std::size_t given = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!values.at(i)) continue;
        ++given;
        EXPECT_NE(*values.at(i), 0) << values.field(i).name;
    }
    EXPECT_EQ(given, 1u);
}

INSTANTIATE_TEST_SUITE_P(Models, NotAnAssignmentTest,
                         ::testing::Values(HintCase{"rimo", "VideoInputMode=S-Video"},
                                           HintCase{"selk", "Input=HDMI"},
                                           HintCase{"tarn", "WideScreenFlagSd=16:9"},
                                           HintCase{"ulvo", "Reference=Internal"}));

TEST(AssignmentsTest, SeveralFieldsTogether) {
    const ModelLayout& model = *FindModelLayout("ulvo");
    const std::vector<std::string> arguments{"Reference=Internal", "LineB=HD",
                                             "TestPatternNumber=20"};
    const FieldValues values = ParseAssignments(model, arguments);
    EXPECT_EQ(values.at(values.IndexOf(*FindField(model, "Reference"))), 1);
    EXPECT_EQ(values.at(values.IndexOf(*FindField(model, "LineB"))), 1);
    EXPECT_EQ(values.at(values.IndexOf(*FindField(model, "TestPatternNumber"))), 20);
    // Three assignments leave other fields of ulvo, such as HdFormat, without a value, so the set
    // is not complete.
    EXPECT_FALSE(values.IsComplete());
}

}  // namespace
}  // namespace korvel::cli
