// fields --names / --choices: the words shell completion offers, straight from the layouts.
#include <gtest/gtest.h>

#include <string>

#include "cli/complete_command.h"
#include "commands/command_error.h"

namespace korvel::cli {
namespace {

// Checks the newline-terminated word lists behind shell completion: choice texts and field names
// taken from a model's layout, and the lists picked by name. The expected lists are whole strings,
// so order, repeats and the final newline count.
struct ChoiceCase {
    const char* model;
    const char* field;
    const char* lines;
};

TEST(CompletionWordsTest, ChoiceTextsOfAField) {
    const ChoiceCase cases[] = {
        {"selk", "AudioChannel", "1/2ch\n3/4ch\n5/6ch\n7/8ch\n"},
        // Both meanings of Rimo's bit 0, the HD one first as in the layout.
        {"rimo", "SdSetupLevelOrPeakCorrection", "OFF\nON\n7.5IRE\n0IRE\n"},
        {"ulvo", "TestPatternNumber", ""},
    };
    for (const ChoiceCase& c : cases) {
        const ModelLayout& model = *FindModelLayout(c.model);
        const FieldLayout* field = FindField(model, c.field);
        // ASSERT leaves the test on a null field, which the next line would dereference.
        ASSERT_NE(field, nullptr) << c.field;
        // A field with no named choices, such as TestPatternNumber, must give an empty string, not
        // a lone newline.
        EXPECT_EQ(ChoiceTextLines(model, *field), c.lines) << c.field;
    }
}

TEST(CompletionWordsTest, SharedTextsAreOfferedOnce) {
    const ModelLayout& selk = *FindModelLayout("selk");
    const std::string texts = ChoiceTextLines(selk, *FindField(selk, "OperationModeAspect"));
    // Offset 0 shows that the text comes first. The search from offset 1 steps over that hit, so a
    // second one would be a repeat.
    EXPECT_EQ(texts.find("Through\n"), 0u);
    EXPECT_EQ(texts.find("Through\n", 1), std::string::npos) << texts;
}

TEST(CompletionWordsTest, FieldNamesOneALineInLayoutOrder) {
    EXPECT_EQ(FieldNameLines(*FindModelLayout("selk")),
              "Reference\nInput\nSdi3GMapping\nAnalogVideoSd\nSdSetupLevel\nComponentLevel\n"
              "AudioChannel\nAnalogAudioOutputLevel\nOperationModeAspect\n");
}

TEST(CompletionWordsTest, WordListsForTheCompletionScript) {
    EXPECT_EQ(CompletionWords("models"), "rimo\nselk\ntarn\nulvo\n");
    EXPECT_EQ(CompletionWords("presets"), "1\n2\n3\n");
    EXPECT_EQ(CompletionWords("until"), "ref\nvideo\nboth\nlost\n");
    // A list name that is not known must throw; a normal return, even of an empty list, reaches
    // ADD_FAILURE.
    try {
        CompletionWords("fields");
        ADD_FAILURE() << "no refusal";
    } catch (const commands::CommandError& e) {
        EXPECT_EQ(e.code(), commands::ExitCode::kUsage);
        EXPECT_STREQ(e.what(),
                     "nothing to complete for \"fields\"; models, presets, until, value-options");
    }
}

// The completion script steps over these options' values to find the command and the model.
TEST(CompletionWordsTest, EveryOptionThatTakesAValueOnce) {
    // Short and long spellings are separate words, as -m and --model, since either may stand on
    // the command line.
    EXPECT_EQ(CompletionWords("value-options"),
              "--library\n-m\n--model\n-t\n--target\n-p\n--preset\n--retry\n-s\n--save\n"
              "-f\n--from\n--choices\n-i\n--interval\n--until\n--timeout\n--count\n"
              "--prometheus-file\n");
}

}  // namespace
}  // namespace korvel::cli
