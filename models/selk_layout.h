/*
 * Describes where each Selk setting sits in the settings word and which text belongs to each of
 * its values. An entry gives the name, kind and word, then the lowest bit, the width in bits, the
 * inversion flag and a text table. SelkSettings uses the entries one at a time, and kFields holds
 * them together in one array. Bits 9 to 11 belong to no field.
 */
#ifndef KORVEL_MODELS_SELK_LAYOUT_H
#define KORVEL_MODELS_SELK_LAYOUT_H

#include <array>
#include <string_view>

#include "models/field_layout.h"

// Selk: nine choice fields stored inverted in the settings word, so all-first-choices is 0xFFFF.
namespace korvel::selk {

// A text's position in its table is the field value it stands for, so reordering a table changes
// the meaning of words already stored.
inline constexpr std::string_view kReferenceTexts[] = {"External",
                                                       "Input(SDI in)/Internal(HDMI in)"};
inline constexpr std::string_view kInputTexts[] = {"SDI", "HDMI"};
inline constexpr std::string_view kSdi3GMappingTexts[] = {"Level A", "Level B"};
inline constexpr std::string_view kAnalogVideoSdTexts[] = {"Compsite + S Video", "Component"};
inline constexpr std::string_view kSdSetupLevelTexts[] = {"7.5IRE", "0IRE"};
inline constexpr std::string_view kComponentLevelTexts[] = {"SMPTE/EBU N10", "Betacam"};
inline constexpr std::string_view kAudioChannelTexts[] = {"1/2ch", "3/4ch", "5/6ch", "7/8ch"};
inline constexpr std::string_view kAudioOutputLevelTexts[] = {"0 dBu", "+4 dBu"};
// Four distinct values share the text "Through".
inline constexpr std::string_view kOperationModeAspectTexts[] = {"Through",
                                                                 "Downconvert/Letter Box 16:9",
                                                                 "Downconvert/Letter Box 14:9",
                                                                 "Downconvert/Letter Box 13:9",
                                                                 "Downconvert/Squeeze",
                                                                 "Downconvert/Edge Crop",
                                                                 "Through",
                                                                 "Through",
                                                                 "Through",
                                                                 "1080p30-24 -> 1080i(psf)"};

using enum FieldKind;
using enum FieldWord;

// clang-format off
inline constexpr FieldLayout kReference{"Reference", kChoice, kSettings, 0, 1, true, kReferenceTexts};
// "HDMI" is value 1 and is stored as 0, so choosing it alone turns 0xFFFF into 0xFFFD.
inline constexpr FieldLayout kInput{"Input", kChoice, kSettings, 1, 1, true, kInputTexts};
inline constexpr FieldLayout kSdi3GMapping{"Sdi3GMapping", kChoice, kSettings, 2, 1, true, kSdi3GMappingTexts};
inline constexpr FieldLayout kAnalogVideoSd{"AnalogVideoSd", kChoice, kSettings, 3, 1, true, kAnalogVideoSdTexts};
inline constexpr FieldLayout kSdSetupLevel{"SdSetupLevel", kChoice, kSettings, 4, 1, true, kSdSetupLevelTexts};
inline constexpr FieldLayout kComponentLevel{"ComponentLevel", kChoice, kSettings, 5, 1, true, kComponentLevelTexts};
// Two bits for four texts. "5/6ch" is value 2, binary 10, stored as 01 in bits 7 and 6, which
// turns 0xFFFF into 0xFF7F.
inline constexpr FieldLayout kAudioChannel{"AudioChannel", kChoice, kSettings, 6, 2, true, kAudioChannelTexts};
inline constexpr FieldLayout kAnalogAudioOutputLevel{"AnalogAudioOutputLevel", kChoice, kSettings, 8, 1, true, kAudioOutputLevelTexts};
// Ten texts in a four-bit field leave values 10 to 15 without a text. Value 9 is 1001, stored as
// 0110, which gives 0x6FFF when the other fields hold their first choice. Because "Through" stands
// for values 0, 6, 7 and 8, the text alone does not tell which one is stored.
inline constexpr FieldLayout kOperationModeAspect{"OperationModeAspect", kChoice, kSettings, 12, 4, true, kOperationModeAspectTexts};

// The array size is deduced from this list, so a field constant left out of it causes no compile
// error.
inline constexpr std::array kFields = {
    kReference, kInput, kSdi3GMapping, kAnalogVideoSd, kSdSetupLevel,
    kComponentLevel, kAudioChannel, kAnalogAudioOutputLevel, kOperationModeAspect};
// clang-format on

}  // namespace korvel::selk

#endif
