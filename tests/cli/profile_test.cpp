// Profiles: what read --save writes reads back to the same values, and every kind of damage
// is refused saying where.
#include "cli/profile.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "commands/command_error.h"
#include "models/model_layout.h"

namespace korvel::cli {
using namespace korvel::commands;
namespace {

// Random words are decoded to field values, written out as profile text and parsed again. The
// parsed fields and the words they encode to must equal those the text was made from, so a choice
// that is written one way and read another shows up here for each model in the table.
TEST(ProfileTest, WrittenProfileReadsBackToTheSameWordsForEveryModel) {
    // The seed is fixed and the standard defines mt19937's sequence, so a failing round comes back
    // with the same words on the next run.
    std::mt19937 random(20240611);
    for (const ModelLayout& model : AllModelLayouts()) {
        for (int round = 0; round < 300; ++round) {
            // A braced list is evaluated left to right, so the first draw always fills the first
            // member. The casts are needed because the generator's result type may be wider than
            // 32 bits, and braces refuse to narrow.
            const UnitWords words{static_cast<uint32_t>(random()), static_cast<uint32_t>(random()),
                                  1};
            const FieldValues values = FieldValues::Decode(model, words);
            // Presets cycle through 1, 2 and 3: round 0 gives 1, round 2 gives 3, round 3 gives 1
            // again. A model without presets must get none, as the parser refuses the key for it.
            const std::optional<int32_t> preset =
                model.has_presets ? std::optional<int32_t>(1 + round % 3) : std::nullopt;

            const Profile profile = ParseProfile(ProfileText(values, preset), "p.json");

            // The address is compared, so the parser has to hand back the table's own layout and
            // not an equal copy. A mismatch stops the test here, because the indexes below mean
            // the same field only under one layout.
            ASSERT_EQ(profile.model, &model);
            EXPECT_EQ(profile.preset, preset);
            for (std::size_t i = 0; i < values.size(); ++i) {
                ASSERT_EQ(profile.fields.at(i), values.at(i))
                    << model.name << " " << values.field(i).name << " from 0x" << std::hex
                    << words.settings_word;
            }
            // Compared with the encoded values, not with the random words, so nothing here
            // requires decoding to keep every random bit.
            EXPECT_TRUE(profile.fields.Encode().SameWords(values.Encode()));
        }
    }
}

// A choice whose text also belongs to another choice of the field has to be written as its index,
// since the text alone could not be read back to one value.
TEST(ProfileTest, ChoicesByTextUnlessTheTextIsShared) {
    const ModelLayout& selk = *FindModelLayout("selk");
    FieldValues values = FieldValues::Defaults(selk);
    values.Set(values.IndexOf(*FindField(selk, "OperationModeAspect")), 7);
    values.Set(values.IndexOf(*FindField(selk, "Input")), 1);

    // Without a preset the key is left out altogether, not written as null.
    const std::string text = ProfileText(values, std::nullopt);
    EXPECT_NE(text.find("\"OperationModeAspect\": 7"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Input\": \"HDMI\""), std::string::npos) << text;
    EXPECT_EQ(text.find("preset"), std::string::npos) << text;
}

// Field names match in any case, and fields the profile leaves out stay unset, which IsComplete
// reports.
TEST(ProfileTest, MayNameSomeFieldsOnly) {
    const Profile profile = ParseProfile(
        R"({"model": "ulvo", "fields": {"testpatternnumber": 20, "OutputFormat": 3}})", "p.json");
    const FieldValues& fields = profile.fields;
    EXPECT_EQ(fields.at(fields.IndexOf(*FindField(*profile.model, "TestPatternNumber"))), 20);
    EXPECT_EQ(fields.at(fields.IndexOf(*FindField(*profile.model, "OutputFormat"))), 3);
    EXPECT_FALSE(fields.IsComplete());
    EXPECT_FALSE(profile.preset.has_value());
}

// Whatever a file holds, reading it as a profile either works or is a profile error; nothing
// else escapes and nothing crashes.
TEST(ProfileTest, DamageAnywhereIsAProfileError) {
    std::mt19937 random(99);
    const std::string valid = ProfileText(FieldValues::Defaults(*FindModelLayout("rimo")), 2);
    const std::string significant = "{}[]\":,-+.0123456789eEtrufalsn \\\n";
    for (int round = 0; round < 5000; ++round) {
        std::string text = valid;
        for (int edit = 0; edit < 1 + static_cast<int>(random() % 4); ++edit) {
            const std::size_t at = random() % (text.size() + 1);
            const char byte = random() % 2 ? significant[random() % significant.size()]
                                           : static_cast<char>(random() % 256);
            switch (random() % 3) {
                case 0:
                    text.insert(at, 1, byte);
                    break;
                case 1:
                    if (at < text.size()) text.erase(at, 1);
                    break;
                default:
                    if (at < text.size()) text[at] = byte;
            }
        }
        try {
            ParseProfile(text, "p.json");
        } catch (const CommandError& e) {
            EXPECT_EQ(e.code(), ExitCode::kFile) << text;
        }
    }
}

struct DamageCase {
    std::string name;
    std::string text;
    std::string message;
};

// GoogleTest finds this through the type's namespace. Without it a failure would dump the struct's
// bytes instead of the case's name.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedProfileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedProfileTest, IsAProfileErrorSayingWhere) {
    try {
        ParseProfile(GetParam().text, "p.json");
        ADD_FAILURE() << "accepted";
    } catch (const CommandError& e) {
        EXPECT_EQ(e.code(), ExitCode::kFile);
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Messages are compared whole, so rewording one means changing it here too. Positions count from
// 1: in Truncated, the third line holds 26 characters, so the end of input is at column 27.
// KeyTwiceInAList also has an unknown key, which pins that repeated keys are reported first.
// HugeNumber is 2^64 - 1, beyond a signed 64-bit integer, and must be quoted with its own digits.
const DamageCase kDamageCases[] = {
    {"Empty", "",
     "p.json: damaged profile: line 1, column 1: syntax error while parsing value - unexpected end "
     "of input; expected '[', '{', or a literal"},
    {"Truncated", "{\n  \"model\": \"rimo\",\n  \"fields\": {\"Reference\": ",
     "p.json: damaged profile: line 3, column 27: syntax error while parsing value - unexpected "
     "end of input; expected '[', '{', or a literal"},
    {"KeyTwice", R"({"model": "rimo", "model": "selk", "fields": {"Reference": 0}})",
     "p.json: damaged profile: key \"model\" twice"},
    {"NotAnObject", "[1, 2]", "p.json: a profile is a JSON object with model, preset and fields"},
    {"UnknownKey", R"({"model": "rimo", "fields": {"Reference": 0}, "words": 1})",
     "p.json: unknown key \"words\"; a profile holds model, preset and fields"},
    {"NoModel", R"({"fields": {"Reference": 0}})", "p.json: \"model\" must name the model"},
    {"UnknownModel", R"({"model": "vexa", "fields": {"Reference": 0}})",
     "p.json: unknown model \"vexa\"; models: rimo, selk, tarn, ulvo"},
    {"PresetOnSelk", R"({"model": "selk", "preset": 1, "fields": {"Reference": 0}})",
     "p.json: selk has no presets"},
    {"PresetFour", R"({"model": "rimo", "preset": 4, "fields": {"Reference": 0}})",
     "p.json: \"preset\" must be 1, 2 or 3, not 4"},
    {"PresetText", R"({"model": "rimo", "preset": "2", "fields": {"Reference": 0}})",
     "p.json: \"preset\" must be 1, 2 or 3, not \"2\""},
    {"NoFields", R"({"model": "rimo", "fields": {}})",
     "p.json: \"fields\" must be an object of one or more fields by name"},
    {"UnknownField", R"({"model": "tarn", "fields": {"Flip": 1}})",
     "p.json: tarn has no field \"Flip\"; fields: Structure3D, FlagDisable3D, WideScreenFlagSd, "
     "ProgressiveFlagSd, AudioChannel, ChannelSelect, Ch1VerticalFlip, Ch1HorizontalFlip, "
     "Ch2VerticalFlip, Ch2HorizontalFlip"},
    {"FieldTwiceInOtherCase", R"({"model": "rimo", "fields": {"Reference": 0, "REFERENCE": 1}})",
     "p.json: Reference is given twice"},
    {"UnknownChoice", R"({"model": "rimo", "fields": {"Reference": "Inside"}})",
     "p.json: Reference has no value \"Inside\"; valid: External, Internal, or the index 0..1"},
    {"FractionalValue", R"({"model": "rimo", "fields": {"Reference": 1.5}})",
     "p.json: Reference must be a choice text or a number, not 1.5"},
    {"NegativeIndex", R"({"model": "rimo", "fields": {"Reference": -1}})",
     "p.json: Reference has no value \"-1\"; valid: External, Internal, or the index 0..1"},
    {"PositionOutOfRange", R"({"model": "rimo", "fields": {"HorizontalPosition": 300}})",
     "p.json: HorizontalPosition has no value \"300\"; valid: a number -128..127"},
    {"NumberBeyondDouble", R"({"model": "rimo", "fields": {"Reference": 1e400}})",
     "p.json: damaged profile: number overflow parsing '1e400'"},
    {"DeeplyNested",
     R"({"model": "rimo", "fields": {"Reference": )" + std::string(100000, '[') +
         std::string(100000, ']') + "}}",
     "p.json: damaged profile: nested deeper than 16 levels"},
    {"KeyWithTerminalTitle", R"({"model": "rimo", "\u001b]0;PWNED\u0007": 1})",
     "p.json: unknown key \"\\x1b]0;PWNED\\x07\"; a profile holds model, preset and fields"},
    {"ValueWithC1Control", R"({"model": "rimo", "fields": {"Reference": "\u009b31m"}})",
     "p.json: Reference has no value \"\\u009b31m\"; valid: External, Internal, or the index "
     "0..1"},
    {"LongValue",
     R"({"model": "rimo", "fields": {"Reference": ")" + std::string(5000, 'x') + "\"}}",
     "p.json: Reference has no value \"" + std::string(100, 'x') +
         "...\"; valid: External, Internal, or the index 0..1"},
    {"KeyTwiceInAList",
     R"({"model": "rimo", "fields": {"Reference": 0}, "x": [{}, {"a": 1, "a": 2}]})",
     "p.json: damaged profile: key \"a\" twice"},
    {"HugeNumber", R"({"model": "ulvo", "fields": {"TestPatternNumber": 18446744073709551615}})",
     "p.json: TestPatternNumber has no value \"18446744073709551615\"; valid: a number 1..255"},
};

// Each case's name becomes part of its test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedProfileTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace korvel::cli
