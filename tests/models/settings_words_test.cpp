// The four models' settings words: worked examples through the named accessors, and edge cases
// as tables over the layouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "device/korvel_api.h"
#include "device/korvel_settings.h"
#include "models/model_layout.h"
#include "models/rimo_settings.h"
#include "models/selk_settings.h"
#include "models/tarn_settings.h"
#include "models/ulvo_settings.h"

namespace {

using korvel::FieldLayout;
using korvel::ModelLayout;
using Values = std::vector<std::pair<std::string, int>>;

// The result is dereferenced, so the model type must be a known one, 0 to 3.
const ModelLayout& Model(int32_t model_type) {
    return *korvel::FindModelLayout(model_type);
}

// The name must belong to the given model; a miss is logged with the name, since the tables below
// pass names as plain text.
const FieldLayout& Field(int32_t model_type, const std::string& name) {
    const FieldLayout* field = korvel::FindField(Model(model_type), name);
    EXPECT_NE(field, nullptr) << name;
    return *field;
}

// Builds the words the way a page stores: from the neutral word, every named field set.
uint32_t Store(int32_t model_type, const Values& values) {
    KorvelApi::KorvelSettings settings(model_type);
    // The neutral word supplies every bit that no value below sets: 0 for model 0, 0xFFFF for
    // model 1.
    korvel::ClearWords(settings, Model(model_type).neutral_word);
    for (const auto& [name, value] : values)
        korvel::SetField(settings, Field(model_type, name), value);
    return settings.settings_word;
}

// Reads every field of a word and stores them again, as a Read followed by an Apply does.
uint32_t Restore(int32_t model_type, uint32_t word) {
    KorvelApi::KorvelSettings read(model_type);
    read.settings_word = word;
    Values values;
    for (const FieldLayout& f : Model(model_type).fields) {
        // Fields kept in the extra word are left out, because Store returns only the settings
        // word.
        if (f.word == korvel::FieldWord::kSettings)
            values.emplace_back(f.name, korvel::GetField(read, f));
    }
    // Store starts again from the neutral word, so bits that belong to no field are not carried
    // over from the word that was read.
    return Store(model_type, values);
}

TEST(SettingsWordsTest, RimoWorkedExample) {
    KorvelApi::KorvelSettings s(0);
    auto& rimo = *s.rimo;
    rimo.Clear();
    rimo.SetVideoInputMode(3);
    rimo.SetAudioInputMode(1);
    rimo.SetUpConvertMode(2);
    rimo.SetStreamCleanProcessor(3);
    rimo.SetRetiming60HzEnable(1);
    // VideoInputMode takes the four bits from bit 16 upwards, so its 3 shows as the digit 3 in
    // 0x2136200.
    EXPECT_EQ(s.settings_word, 0x2136200u);
    rimo.SetReference(1);
    // Reference adds only bit 2, turning the last digit from 0 to 4 and leaving the earlier
    // settings as they were.
    EXPECT_EQ(s.settings_word, 0x2136204u);
    EXPECT_EQ(rimo.GetVideoInputMode(), 3);
    EXPECT_EQ(rimo.GetAudioInputMode(), 1);
    EXPECT_EQ(rimo.GetUpConvertMode(), 2);
    EXPECT_EQ(rimo.GetStreamCleanProcessor(), 3);
    EXPECT_EQ(rimo.GetRetiming60HzEnable(), 1);
    EXPECT_EQ(rimo.GetReference(), 1);
    // DisplayMode was not set after Clear, so it must still read as 0 among its filled neighbours.
    EXPECT_EQ(rimo.GetDisplayMode(), 0);
}

TEST(SettingsWordsTest, RimoHorizontalPositionIsTheLowByteOfTheExtraWord) {
    struct Case {
        int value;
        uint32_t stored;
        int read;
    };
    // The value is kept as a signed byte: -1 is stored as 0xFF and reads back as -1, while 300,
    // which is 0x12C, keeps only 0x2C and reads back as 44.
    for (const Case& c : {Case{-1, 0xFF, -1}, Case{127, 0x7F, 127}, Case{-128, 0x80, -128},
                          Case{0, 0, 0}, Case{300, 0x2C, 44}}) {
        KorvelApi::KorvelSettings s(0);
        s.extra_word = 0xABCD1200;
        s.rimo->SetHorizontalPosition(c.value);
        // The upper 24 bits start out filled, so a setter that overwrote the whole word would show
        // here.
        EXPECT_EQ(s.extra_word, 0xABCD1200u | c.stored) << c.value;
        EXPECT_EQ(s.rimo->GetHorizontalPosition(), c.read) << c.value;
    }
    KorvelApi::KorvelSettings s(0);
    s.extra_word = 0xFFFF;
    // Clear resets the extra word as well as the settings word.
    s.rimo->Clear();
    EXPECT_EQ(s.extra_word, 0u);
    s.preset_no = 3;
    EXPECT_EQ(s.rimo->GetPresetNo(), 3);
}

TEST(SettingsWordsTest, SelkWorkedExamples) {
    KorvelApi::KorvelSettings s(1);
    auto& selk = *s.selk;
    selk.Clear();
    selk.SetReference(1);
    selk.SetInput(1);
    selk.SetSdi3GMapping(1);
    selk.SetAnalogVideoSd(1);
    selk.SetSdSetupLevel(1);
    selk.SetComponentLevel(1);
    selk.SetAudioChannel(3);
    selk.SetAnalogAudioOutputLevel(1);
    selk.SetOperationModeAspect(9);
    // selk stores its values inverted, starting from 0xFFFF. Aspect 9 becomes 15 - 9 = 6 in the
    // top four bits, the other values set here clear the low nine bits, and bits 9 to 11 belong to
    // no field and stay set, which gives 0x6E00.
    EXPECT_EQ(s.settings_word, 0x6E00u);
    EXPECT_EQ(selk.GetOperationModeAspect(), 9);
    EXPECT_EQ(selk.GetAudioChannel(), 3);
    EXPECT_EQ(selk.GetAnalogAudioOutputLevel(), 1);
}

TEST(SettingsWordsTest, TarnWorkedExample) {
    KorvelApi::KorvelSettings s(2);
    auto& tarn = *s.tarn;
    tarn.Clear();
    tarn.SetStructure3D(2);
    tarn.SetFlagDisable3D(1);
    tarn.SetWideScreenFlagSd(1);
    tarn.SetProgressiveFlagSd(0);
    tarn.SetAudioChannel(1);
    tarn.SetChannelSelect(1);
    tarn.SetCh1VerticalFlip(1);
    tarn.SetCh1HorizontalFlip(0);
    tarn.SetCh2VerticalFlip(0);
    tarn.SetCh2HorizontalFlip(0);
    // The low 16 bits hold inverted values, but the four flips above them are stored as they are.
    // Structure3D 2 becomes 7 - 2 = 5 in the lowest three bits, and Ch1VerticalFlip alone adds
    // 0x80000.
    EXPECT_EQ(s.settings_word, 0x8FA9Du);
    EXPECT_EQ(tarn.GetStructure3D(), 2);
    EXPECT_EQ(tarn.GetFlagDisable3D(), 1);
    EXPECT_EQ(tarn.GetWideScreenFlagSd(), 1);
    EXPECT_EQ(tarn.GetProgressiveFlagSd(), 0);
    EXPECT_EQ(tarn.GetAudioChannel(), 1);
    EXPECT_EQ(tarn.GetChannelSelect(), 1);
    EXPECT_EQ(tarn.GetCh1VerticalFlip(), 1);
    EXPECT_EQ(tarn.GetCh1HorizontalFlip(), 0);
    EXPECT_EQ(tarn.GetCh2VerticalFlip(), 0);
    EXPECT_EQ(tarn.GetCh2HorizontalFlip(), 0);
}

TEST(SettingsWordsTest, UlvoWorkedExample) {
    KorvelApi::KorvelSettings s(3);
    auto& ulvo = *s.ulvo;
    ulvo.Clear();
    ulvo.SetReference(1);
    ulvo.SetHdFormat(1);
    ulvo.SetTestPattern(1);
    ulvo.SetSdSetupLevel(1);
    ulvo.SetLineA(1);
    ulvo.SetLineB(0);
    ulvo.SetLineC(1);
    ulvo.SetOutputFormat(4);
    ulvo.SetTestPatternNumber(5);
    // The output format is inverted, 15 - 4 = 0xB in bits 8 to 11, while the test pattern number
    // is stored less one from bit 16 upwards, so 5 gives 0x40000.
    EXPECT_EQ(s.settings_word, 0x4FB50u);
    EXPECT_EQ(ulvo.GetReference(), 1);
    EXPECT_EQ(ulvo.GetLineB(), 0);
    EXPECT_EQ(ulvo.GetLineC(), 1);
    EXPECT_EQ(ulvo.GetOutputFormat(), 4);
    EXPECT_EQ(ulvo.GetTestPatternNumber(), 5);
}

TEST(SettingsWordsTest, UlvoTestPatternNumberWrapsAtEightBits) {
    KorvelApi::KorvelSettings s(3);
    s.ulvo->Clear();
    s.ulvo->SetTestPatternNumber(20);
    // 20 is stored as 19, which is 0x13, above the untouched neutral 0xFFFF.
    EXPECT_EQ(s.settings_word, 0x13FFFFu);
    // A page's 256 arrives cut to eight bits.
    s.ulvo->SetTestPatternNumber(static_cast<uint8_t>(256));
    // The cast turns 256 into 0, and one less than 0 wraps to 0xFF in eight bits.
    EXPECT_EQ(s.settings_word, 0xFFFFFFu);
    // A stored 0xFF stands for no number of its own and reads as 1, so the 0 stored above does not
    // come back as 0.
    EXPECT_EQ(s.ulvo->GetTestPatternNumber(), 1);
    s.ulvo->SetTestPatternNumber(255);
    // 255 is stored as 0xFE, so the highest number stays distinct from the wrapped 0xFF.
    EXPECT_EQ(s.ulvo->GetTestPatternNumber(), 255);
}

// A model, the fields to set by name, and the settings word they must produce. Fields not listed
// keep the neutral word's bits.
struct StoreCase {
    int32_t model_type;
    Values values;
    uint32_t settings_word;
};

class StoreTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreTest, GivesTheWord) {
    const StoreCase& c = GetParam();
    EXPECT_EQ(Store(c.model_type, c.values), c.settings_word);
}

// Values outside a field's choices are stored like choice 0, so they leave the neutral word
// unchanged: VideoInputMode 7 on model 0 still gives 0. A flip set to 2 counts as on. For model 1,
// aspects 6, 7 and 8 give the inverted top digits 9, 8 and 7, while 10 is out of range and gives
// F.
INSTANTIATE_TEST_SUITE_P(
    Edges, StoreTest,
    ::testing::Values(
        StoreCase{0, {}, 0},
        StoreCase{0, {{"DisplayMode", 3}, {"VideoInputMode", 7}, {"AudioInputMode", 3}}, 0},
        StoreCase{0, {{"Reference", 2}, {"UpConvertMode", -1}, {"StreamCleanProcessor", 4}}, 0},
        StoreCase{1, {}, 0xFFFF},
        StoreCase{
            1, {{"Reference", -1}, {"AudioChannel", -1}, {"OperationModeAspect", -1}}, 0xFFFF},
        StoreCase{1, {{"OperationModeAspect", 6}}, 0x9FFF},
        StoreCase{1, {{"OperationModeAspect", 7}}, 0x8FFF},
        StoreCase{1, {{"OperationModeAspect", 8}}, 0x7FFF},
        StoreCase{1, {{"OperationModeAspect", 10}}, 0xFFFF}, StoreCase{2, {}, 0xFFFF},
        StoreCase{2,
                  {{"Structure3D", 3},
                   {"FlagDisable3D", 1},
                   {"WideScreenFlagSd", 1},
                   {"ProgressiveFlagSd", 1},
                   {"AudioChannel", 3},
                   {"ChannelSelect", 1}},
                  0xF81C},
        StoreCase{2,
                  {{"Structure3D", 3},
                   {"FlagDisable3D", 1},
                   {"WideScreenFlagSd", 1},
                   {"ProgressiveFlagSd", 1},
                   {"AudioChannel", 3},
                   {"ChannelSelect", 1},
                   {"Ch1VerticalFlip", 1},
                   {"Ch1HorizontalFlip", 1},
                   {"Ch2VerticalFlip", 1},
                   {"Ch2HorizontalFlip", 1}},
                  0xFF81C},
        StoreCase{2, {{"Ch1VerticalFlip", 1}}, 0x8FFFF},
        StoreCase{2, {{"Ch2HorizontalFlip", 1}}, 0x1FFFF},
        StoreCase{2, {{"Ch1VerticalFlip", 2}}, 0x8FFFF},
        StoreCase{2, {{"Structure3D", 4}, {"AudioChannel", -1}, {"ChannelSelect", 2}}, 0xFFFF},
        StoreCase{3, {{"TestPatternNumber", 1}}, 0xFFFF},
        StoreCase{3, {{"OutputFormat", 10}, {"LineA", -1}}, 0xFFFF},
        StoreCase{3, {{"Reference", 2}}, 0xFFFF}));

// A word as read from a device, and what is left of it once its fields have been decoded and
// stored again.
struct RestoreCase {
    int32_t model_type;
    uint32_t read_word;
    uint32_t stored_word;
};

class RestoreTest : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(RestoreTest, KeepsOnlyTheFieldsBits) {
    const RestoreCase& c = GetParam();
    EXPECT_EQ(Restore(c.model_type, c.read_word), c.stored_word);
}

// Two effects show here. Bits outside the fields return to their neutral state, so 0 on model 1
// comes back with bits 9 to 11 set. A pattern that stands for no choice becomes choice 0: 0xFFF8
// on model 2 holds 7 - 0 = 7 for Structure3D, which reads as 0 and is stored as 0xFFFF. Words made
// only of valid choices, such as 0x8FA9D, come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Edges, RestoreTest,
    ::testing::Values(RestoreCase{0, 0xFFFFFFFF, 0x0300F30F}, RestoreCase{0, 0x2136204, 0x2136204},
                      RestoreCase{1, 0, 0xFE00}, RestoreCase{1, 0xFFFFFFFF, 0xFFFF},
                      RestoreCase{2, 0, 0xF81F}, RestoreCase{2, 0xFFFFFFFF, 0xFFFFF},
                      RestoreCase{2, 0xFFF8, 0xFFFF}, RestoreCase{2, 0x8FA9D, 0x8FA9D},
                      RestoreCase{3, 0, 0xFF10}, RestoreCase{3, 0xFFFFFFFF, 0xFFFF},
                      RestoreCase{3, 0x4FB50, 0x4FB50}));

TEST(SettingsWordsTest, WordOfZeroAndAllOnesRead) {
    struct Case {
        int32_t model_type;
        uint32_t word;
        Values expected;
    };
    // Decoding must cope with patterns that no setter writes. VideoInputMode reads 6 from
    // 0x00060000 but 0 from 0x00070000, because 7 is not a choice. On model 2, 0xFFFB holds 3 in
    // the lowest three bits, which inverts to 4 and is also read as 0.
    const Case cases[] = {
        {0, 0x00000C00, {{"DisplayMode", 0}}},
        {0, 0x000F0000, {{"VideoInputMode", 0}}},
        {0, 0x00070000, {{"VideoInputMode", 0}}},
        {0, 0x00060000, {{"VideoInputMode", 6}}},
        {1,
         0,
         {{"Reference", 1},
          {"AnalogAudioOutputLevel", 1},
          {"AudioChannel", 3},
          {"OperationModeAspect", 0}}},
        {2,
         0,
         {{"Structure3D", 0},
          {"FlagDisable3D", 1},
          {"ChannelSelect", 1},
          {"AudioChannel", 3},
          {"Ch1VerticalFlip", 0},
          {"Ch2HorizontalFlip", 0}}},
        {2,
         0xFFFFFFFF,
         {{"Structure3D", 0},
          {"FlagDisable3D", 0},
          {"AudioChannel", 0},
          {"Ch1VerticalFlip", 1},
          {"Ch2HorizontalFlip", 1}}},
        {2, 0xFFFB, {{"Structure3D", 0}}},
        {3, 0, {{"Reference", 1}, {"LineC", 1}, {"OutputFormat", 0}, {"TestPatternNumber", 1}}},
        {3, 0xFFFFFFFF, {{"Reference", 0}, {"OutputFormat", 0}, {"TestPatternNumber", 1}}},
    };
    for (const Case& c : cases) {
        KorvelApi::KorvelSettings s(c.model_type);
        s.settings_word = c.word;
        // Only the listed fields are checked; the others in the word are free to read as anything.
        for (const auto& [name, value] : c.expected) {
            EXPECT_EQ(korvel::GetField(s, Field(c.model_type, name)), value)
                << c.model_type << " " << std::hex << c.word << " " << name;
        }
    }
}

// For every field of every model: each value in range reads back as set and touches no other
// bit; values out of range store like the first choice (flags: like "on").
TEST(SettingsWordsTest, EverySetterKeepsItsValueAndItsNeighbours) {
    // A fixed seed makes a failure repeat with the same words on the next run.
    std::mt19937 random(7);
    for (const ModelLayout& model : korvel::AllModelLayouts()) {
        for (const FieldLayout& field : model.fields) {
            const korvel::ValueRange range = korvel::RangeOf(field);
            // Goes two steps past each end, so values below and above the range are tried as well
            // as every value inside it.
            for (int value = range.min - 2; value <= range.max + 2; ++value) {
                // A random starting word gives the neighbouring bits a mix of ones and zeros, so a
                // setter that sets or clears too much is likely to be noticed.
                const uint32_t before = random();
                const uint32_t after = korvel::EncodeField(field, before, value);
                // Outside the field's own mask, the word must be exactly what it was.
                EXPECT_EQ(after & ~field.Mask(), before & ~field.Mask()) << field.name;
                const bool in_range = value >= range.min && value <= range.max;
                int expected = value;
                if (!in_range) {
                    using enum korvel::FieldKind;
                    if (field.kind == kChoice) expected = 0;
                    if (field.kind == kFlag) expected = 1;
                    if (field.kind == kNumber) {
                        // Repeats the stored form, one less than the value in eight bits. For 0
                        // this is 0xFF, which reads as 1; for -1 it is 0xFE, which reads as 255;
                        // 257 gives 0 and reads as 1.
                        const int pattern = (value - 1) & 0xFF;
                        expected = pattern == 0xFF ? 1 : pattern + 1;
                    }
                    // Only the low eight bits survive and are read as signed, so 128 becomes -128
                    // and -129 becomes 127.
                    if (field.kind == kSignedByte) expected = static_cast<int8_t>(value);
                }
                // For a value in range expected is still the value itself, so this one check
                // covers both the exact round trip and the replacement values.
                EXPECT_EQ(korvel::DecodeField(field, after), expected)
                    << model.name << "." << field.name << " = " << value;
            }
        }
    }
}

TEST(SettingsWordsTest, FieldsAndModelsAreFoundByNameWhateverTheCase) {
    const ModelLayout* tarn = korvel::FindModelLayout("TARN");
    ASSERT_NE(tarn, nullptr);
    EXPECT_EQ(tarn->model_type, 2);
    // Upper case was tried on the model's name above and lower case is tried on the field's name
    // here, so both lookups must ignore case.
    EXPECT_NE(korvel::FindField(*tarn, "ch1verticalflip"), nullptr);
    // VideoInputMode is a field of model 0, and the search must stay within the layout it was
    // given.
    EXPECT_EQ(korvel::FindField(*tarn, "VideoInputMode"), nullptr);
    EXPECT_EQ(korvel::FindModelLayout("vorn"), nullptr);
    // Model types run from 0 to 3, so 4 is the first number without a layout and gives null.
    EXPECT_EQ(korvel::FindModelLayout(4), nullptr);
}

}  // namespace
