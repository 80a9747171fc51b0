/*
 * Describes one model's fields as compile-time data and resolves the two bits whose meaning
 * depends on the video input. In each text array the position of a text is the choice number, and
 * each choice field ties such an array to a bit position and width. kFields gathers the fields for
 * code that walks or searches them. MeaningFor takes a decoded video input mode and gives the
 * captions and texts to show for bits 0 and 1.
 */
#ifndef KORVEL_MODELS_RIMO_LAYOUT_H
#define KORVEL_MODELS_RIMO_LAYOUT_H

#include <array>
#include <string_view>

#include "models/field_layout.h"

// Rimo: thirteen choice fields stored plainly in the settings word, and the horizontal position
// in the low byte of the extra word. Fields in the order the page exchanges them.
namespace korvel::rimo {

// The order carries meaning: positions 1 to 3 are the SD inputs that IsSdInput tests for, and the
// number of texts is the limit in IsKnownInput.
inline constexpr std::string_view kVideoInputModeTexts[] = {
    "HD Analog Component", "SD Analog Component", "S-Video", "Composite", "HDMI", "DVI-D", "DVI-A"};
inline constexpr std::string_view kAudioInputModeTexts[] = {"BALANCED Analog", "AES/EBU Digital",
                                                            "HDMI Embedded"};
// Bits 0 and 1 mean one thing for HD inputs and another for SD inputs; the HD texts are the
// page's first labels.
inline constexpr std::string_view kPeakCorrectionTexts[] = {"OFF", "ON"};
// Bit 0 takes these texts under an SD input. There are two, as in kPeakCorrectionTexts, so a
// stored choice has a text under either meaning.
inline constexpr std::string_view kSdSetupLevelTexts[] = {"7.5IRE", "0IRE"};
inline constexpr std::string_view kRetimingModeTexts[] = {"60Hz to 59.94Hz", "60Hz to 50Hz"};
inline constexpr std::string_view kComponentLevelTexts[] = {"SMPTE/EBU N10", "Betacam"};
inline constexpr std::string_view kReferenceTexts[] = {"External", "Internal"};
inline constexpr std::string_view kAudioInputLevelTexts[] = {"0 dBu", "+4 dBu"};
inline constexpr std::string_view kUpConvertModeTexts[] = {"Through", "Up 720p", "Up 1080i",
                                                           "Up 1080p"};
inline constexpr std::string_view kDisplayModeTexts[] = {"Standard", "Full Screen", "Flex View"};
inline constexpr std::string_view kImageEnhanceTexts[] = {"No Process", "Image Enhance"};
inline constexpr std::string_view kStreamCleanTexts[] = {"OFF", "Low", "High", "Auto"};
inline constexpr std::string_view kSdi3GMappingTexts[] = {"Level A", "Level B"};
inline constexpr std::string_view kRgbRangeTexts[] = {"OFF", "ON"};
// "enable" comes first, so a clear bit means that retiming is enabled.
inline constexpr std::string_view kRetimingEnableTexts[] = {"enable", "disable"};

using enum FieldKind;
using enum FieldWord;

// clang-format off
inline constexpr FieldLayout kVideoInputMode{"VideoInputMode", kChoice, kSettings, 16, 4, false, kVideoInputModeTexts};
// Three texts share a 4-bit field, so patterns 3 to 15 have no name and decode as choice 0.
inline constexpr FieldLayout kAudioInputMode{"AudioInputMode", kChoice, kSettings, 20, 4, false, kAudioInputModeTexts};
// The choices here are the HD texts; for an SD input the texts to show come from MeaningFor
// instead. The stored bit is the same either way.
inline constexpr FieldLayout kSdSetupLevelOrPeakCorrection{"SdSetupLevelOrPeakCorrection", kChoice, kSettings, 0, 1, false, kPeakCorrectionTexts};
inline constexpr FieldLayout kComponentLevelOrRetimingMode{"ComponentLevelOrRetimingMode", kChoice, kSettings, 1, 1, false, kRetimingModeTexts};
inline constexpr FieldLayout kReference{"Reference", kChoice, kSettings, 2, 1, false, kReferenceTexts};
inline constexpr FieldLayout kAnalogAudioInputLevel{"AnalogAudioInputLevel", kChoice, kSettings, 3, 1, false, kAudioInputLevelTexts};
// Bits 8 and 9, mask 0x300: a word of 0x200 decodes to 2, "Up 1080i".
inline constexpr FieldLayout kUpConvertMode{"UpConvertMode", kChoice, kSettings, 8, 2, false, kUpConvertModeTexts};
// Pattern 3 has no text and reads as 0, "Standard".
inline constexpr FieldLayout kDisplayMode{"DisplayMode", kChoice, kSettings, 10, 2, false, kDisplayModeTexts};
inline constexpr FieldLayout kImageEnhanceProcessor{"ImageEnhanceProcessor", kChoice, kSettings, 12, 1, false, kImageEnhanceTexts};
// Bits 13 and 14, mask 0x6000: "Auto" is choice 3 and sets both.
inline constexpr FieldLayout kStreamCleanProcessor{"StreamCleanProcessor", kChoice, kSettings, 13, 2, false, kStreamCleanTexts};
inline constexpr FieldLayout kSdi3GMapping{"Sdi3GMapping", kChoice, kSettings, 15, 1, false, kSdi3GMappingTexts};
inline constexpr FieldLayout kRgbInputRangeAdjustment{"RgbInputRangeAdjustment", kChoice, kSettings, 24, 1, false, kRgbRangeTexts};
inline constexpr FieldLayout kRetiming60HzEnable{"Retiming60HzEnable", kChoice, kSettings, 25, 1, false, kRetimingEnableTexts};
// Ranges from -128 to 127; a low byte of 0xFB reads as -5. It has no choices because a number is
// not looked up in texts.
inline constexpr FieldLayout kHorizontalPosition{"HorizontalPosition", kSignedByte, kExtra, 0, 8, false, {}};

// No entry covers bits 4 to 7 or 26 to 31 of the settings word, and EncodeField leaves those as
// they were.
inline constexpr std::array kFields = {
    kVideoInputMode,       kAudioInputMode,        kSdSetupLevelOrPeakCorrection,
    kComponentLevelOrRetimingMode, kReference,     kAnalogAudioInputLevel,
    kUpConvertMode,        kDisplayMode,           kImageEnhanceProcessor,
    kStreamCleanProcessor, kSdi3GMapping,          kRgbInputRangeAdjustment,
    kRetiming60HzEnable,   kHorizontalPosition};
// clang-format on

// What bits 0 and 1 mean under a video input mode.
struct InputMeaning {
    // The setup pair describes bit 0 and the component pair bit 1. The spans view the static
    // arrays above.
    std::string_view setup_caption;
    std::span<const std::string_view> setup_texts;
    std::string_view component_caption;
    std::span<const std::string_view> component_texts;
};

inline constexpr InputMeaning kHdMeaning{"Peak correction", kPeakCorrectionTexts,
                                         "60Hz Retiming mode", kRetimingModeTexts};
inline constexpr InputMeaning kSdMeaning{"SD Setup Level", kSdSetupLevelTexts, "Component Level",
                                         kComponentLevelTexts};

// "SD Analog Component", "S-Video" and "Composite" are the SD inputs.
constexpr bool IsSdInput(int video_input_mode) {
    // These bounds are positions in kVideoInputModeTexts, so they must move if a text is inserted
    // before "Composite".
    return video_input_mode >= 1 && video_input_mode <= 3;
}
// With seven texts, modes 0 to 6 pass; a text added to the array widens the range by itself.
constexpr bool IsKnownInput(int video_input_mode) {
    return video_input_mode >= 0 &&
           video_input_mode < static_cast<int>(std::size(kVideoInputModeTexts));
}
// Whatever is not an SD input gets the HD meaning, including unknown modes such as -1 or 9;
// IsKnownInput tells those apart.
constexpr const InputMeaning& MeaningFor(int video_input_mode) {
    return IsSdInput(video_input_mode) ? kSdMeaning : kHdMeaning;
}

}  // namespace korvel::rimo

#endif
