/*
 * Describes where each Ulvo setting sits in the settings word and which text belongs to each of
 * its values. The choices use text tables, while the test-pattern number is of kind kNumber and
 * has an empty one. Bit 4 and bits 12 to 15 belong to no field.
 */
#ifndef KORVEL_MODELS_ULVO_LAYOUT_H
#define KORVEL_MODELS_ULVO_LAYOUT_H

#include <array>
#include <string_view>

#include "models/field_layout.h"

// Ulvo: eight choice fields stored inverted and the test-pattern number, stored minus one, in
// bits 16-23.
namespace korvel::ulvo {

inline constexpr std::string_view kReferenceTexts[] = {"External", "Internal"};
inline constexpr std::string_view kHdFormatTexts[] = {"1080", "720"};
inline constexpr std::string_view kTestPatternTexts[] = {"OFF", "ON"};
inline constexpr std::string_view kSdSetupLevelTexts[] = {"7.5IRE", "0IRE"};
// Shared by the three line fields, so a change to these texts affects all of them.
inline constexpr std::string_view kLineTexts[] = {"SD", "HD"};
// The first four entries end in NTSC and the other six in PAL; the index is the stored choice,
// before inversion.
inline constexpr std::string_view kOutputFormatTexts[] = {
    "1080i59.94/720p59.94/NTSC",   "1080p29.97/720p29.97/NTSC", "1080p23.98/720p23.98/NTSC",
    "1080psf23.98/720p23.98/NTSC", "1080i60/720p60/PAL",        "1080p30/720p30/PAL",
    "1080p24/720p24/PAL",          "1080psf24/720p24/PAL",      "1080i50/720p50/PAL",
    "1080p25/720p25/PAL"};

using enum FieldKind;
using enum FieldWord;

// clang-format off
inline constexpr FieldLayout kReference{"Reference", kChoice, kSettings, 0, 1, true, kReferenceTexts};
inline constexpr FieldLayout kHdFormat{"HdFormat", kChoice, kSettings, 1, 1, true, kHdFormatTexts};
// Holds only off or on in bit 2; the number of the pattern has its own bits in kTestPatternNumber.
inline constexpr FieldLayout kTestPattern{"TestPattern", kChoice, kSettings, 2, 1, true, kTestPatternTexts};
inline constexpr FieldLayout kSdSetupLevel{"SdSetupLevel", kChoice, kSettings, 3, 1, true, kSdSetupLevelTexts};
inline constexpr FieldLayout kLineA{"LineA", kChoice, kSettings, 5, 1, true, kLineTexts};
inline constexpr FieldLayout kLineB{"LineB", kChoice, kSettings, 6, 1, true, kLineTexts};
inline constexpr FieldLayout kLineC{"LineC", kChoice, kSettings, 7, 1, true, kLineTexts};
// Four bits for ten texts, so values 10 to 15 have no text. "1080i50/720p50/PAL" is value 8,
// binary 1000, stored as 0111, which turns 0xFFFF into 0xF7FF.
inline constexpr FieldLayout kOutputFormat{"OutputFormat", kChoice, kSettings, 8, 4, true, kOutputFormatTexts};
// Pattern 5 is stored as 4, so with first choices elsewhere the word is 0x4FFFF.
inline constexpr FieldLayout kTestPatternNumber{"TestPatternNumber", kNumber, kSettings, 16, 8, false, {}};

inline constexpr std::array kFields = {
    kReference, kHdFormat, kTestPattern, kSdSetupLevel, kLineA, kLineB, kLineC,
    kOutputFormat, kTestPatternNumber};
// clang-format on

}  // namespace korvel::ulvo

#endif
