/*
 * Describes where each Tarn setting sits in the settings word and which text belongs to each of
 * its values. The two storage styles share one word: the choices take bits in the low half and the
 * flips take bits 16 to 19. A neutral word of 0xFFFF therefore means first choices and no flips at
 * once. Bits 3 and 4 belong to no field.
 */
#ifndef KORVEL_MODELS_TARN_LAYOUT_H
#define KORVEL_MODELS_TARN_LAYOUT_H

#include <array>
#include <string_view>

#include "models/field_layout.h"

// Tarn: six choice fields stored inverted and four flip flags stored plainly. The flip bits run
// CH2 horizontal, CH1 horizontal, CH2 vertical, CH1 vertical from bit 16 upwards.
namespace korvel::tarn {

inline constexpr std::string_view kStructure3DTexts[] = {"2D", "Top and Bottom",
                                                         "Side by Side(Half)", "Frame Packing"};
inline constexpr std::string_view kFlagDisable3DTexts[] = {"Normal", "2D view"};
inline constexpr std::string_view kWideScreenTexts[] = {"4:3", "16:9"};
inline constexpr std::string_view kProgressiveTexts[] = {"Interlace", "Progressive"};
inline constexpr std::string_view kAudioChannelTexts[] = {"1/2ch", "3/4ch", "5/6ch", "7/8ch"};
inline constexpr std::string_view kChannelSelectTexts[] = {"CH1", "CH2"};

using enum FieldKind;
using enum FieldWord;

// clang-format off
inline constexpr FieldLayout kStructure3D{"Structure3D", kChoice, kSettings, 0, 3, true, kStructure3DTexts};
inline constexpr FieldLayout kFlagDisable3D{"FlagDisable3D", kChoice, kSettings, 5, 1, true, kFlagDisable3DTexts};
inline constexpr FieldLayout kWideScreenFlagSd{"WideScreenFlagSd", kChoice, kSettings, 6, 1, true, kWideScreenTexts};
inline constexpr FieldLayout kProgressiveFlagSd{"ProgressiveFlagSd", kChoice, kSettings, 7, 1, true, kProgressiveTexts};
inline constexpr FieldLayout kAudioChannel{"AudioChannel", kChoice, kSettings, 8, 2, true, kAudioChannelTexts};
// "CH2" is value 1, stored as 0 in bit 10, which turns 0xFFFF into 0xFBFF.
inline constexpr FieldLayout kChannelSelect{"ChannelSelect", kChoice, kSettings, 10, 1, true, kChannelSelectTexts};
// The inversion flag is false here, so a set bit means on: this flip alone turns 0xFFFF into
// 0x8FFFF.
inline constexpr FieldLayout kCh1VerticalFlip{"Ch1VerticalFlip", kFlag, kSettings, 19, 1, false, kOffOnTexts};
inline constexpr FieldLayout kCh1HorizontalFlip{"Ch1HorizontalFlip", kFlag, kSettings, 17, 1, false, kOffOnTexts};
inline constexpr FieldLayout kCh2VerticalFlip{"Ch2VerticalFlip", kFlag, kSettings, 18, 1, false, kOffOnTexts};
inline constexpr FieldLayout kCh2HorizontalFlip{"Ch2HorizontalFlip", kFlag, kSettings, 16, 1, false, kOffOnTexts};

// The flips are listed CH1 first, which is not their bit order, so an index in this array says
// nothing about a bit position.
inline constexpr std::array kFields = {
    kStructure3D, kFlagDisable3D, kWideScreenFlagSd, kProgressiveFlagSd, kAudioChannel,
    kChannelSelect, kCh1VerticalFlip, kCh1HorizontalFlip, kCh2VerticalFlip, kCh2HorizontalFlip};
// clang-format on

}  // namespace korvel::tarn

#endif
