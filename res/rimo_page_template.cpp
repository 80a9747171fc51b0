/*
 * Holds the settings page with template id 130 as compile-time data and hands it out by reference.
 * Each entry of kControls gives a kind, an id, a caption, option texts, a place as x, y, width and
 * height, and a style; kTemplate adds the page size of 276 by 335 and the shared font and page
 * style. The option lists come from korvel::rimo, so a choice is added there and not here. Entries
 * with ui::kNoId are captions or the group frame; the rest carry an id from rimo_ids by which they
 * can be addressed. Nothing here changes at run time, so the page's current values are not kept
 * here.
 */
#include <array>

#include "models/rimo_layout.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "res/template_styles.h"

namespace korvel::res {
namespace {

using ui::ControlKind;
using ui::ControlTemplate;
namespace ids = rimo_ids;
namespace texts = korvel::rimo;
using styles::kIndicator;
using styles::kPageStatic;
using styles::kSettingsCombo;

// Leaves out kGroup and kTabStop because only kPreset1 adds them. Its kGroup starts the set that
// kPreset2 and kPreset3 join, so checking one clears the others. The caption after kPreset3 has
// kGroup through kPageStatic, which ends the set. With kGroup on each button, all three could be
// checked at once.
constexpr ui::Styles kRadio = ui::kVisible | ui::kAutoRadioButton;
// kNumber limits typing to digits, so a minus sign cannot be typed. The template holds no range
// for the value.
constexpr ui::Styles kNumberEdit =
    ui::kVisible | ui::kNumber | ui::kAutoHScroll | ui::kBorder | ui::kTabStop;
// kAutoBuddy ties the arrows to the control just before them in kControls, so kHPositionSpin must
// stay right behind kHPositionEdit; an entry put between them would become the buddy instead.
// kSetBuddyInt then writes the position into that box as a number.
constexpr ui::Styles kUpDown =
    ui::kVisible | ui::kHorz | ui::kArrowKeys | ui::kAutoBuddy | ui::kAlignRight | ui::kSetBuddyInt;
// Differs from kIndicator in one flag: kTabStop in place of kStaticEdge. The text is read-only,
// yet the box can still be reached with the Tab key.
constexpr ui::Styles kPresetBox =
    ui::kVisible | ui::kReadOnly | ui::kCenter | ui::kAutoHScroll | ui::kBorder | ui::kTabStop;
// Used here instead of kSortedTargetIdBox: without kSort the entries keep the order in which they
// are added. kDropDown, unlike the kDropDownList of the settings boxes, also lets the user type a
// value.
constexpr ui::Styles kTargetIdBox = ui::kVisible | ui::kDropDown | ui::kTabStop;

// In template order, which is also the tab order; the preset buttons make one tab stop, the
// checked one taking the focus. Items 1009 and 1010 start with the texts
// for "HD Analog Component".
// clang-format off
constexpr std::array kControls = {
    ControlTemplate{ControlKind::kComboBox, ids::kVideoInputMode, "", texts::kVideoInputModeTexts, 7, 16, 130, 76, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Video Input Mode", {}, 7, 7, 57, 9, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Audio Input Mode", {}, 7, 32, 86, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kAudioInputMode, "", texts::kAudioInputModeTexts, 7, 41, 130, 42, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ids::kSetupCaption, "SD Setup Level / Peak correction", {}, 7, 65, 127, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kSetupOrPeak, "", texts::kPeakCorrectionTexts, 7, 74, 130, 52, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ids::kComponentCaption, "Component Level / 60Hz Retiming mode", {}, 7, 90, 131, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kComponentOrRetiming, "", texts::kRetimingModeTexts, 7, 101, 130, 46, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Reference", {}, 7, 115, 86, 8, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Analog Audio Input Level", {}, 7, 140, 87, 8, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Up Convert Mode", {}, 7, 165, 87, 8, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Display Mode", {}, 7, 190, 86, 8, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Image Enhance Processor", {}, 7, 215, 84, 8, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Stream Clean Processor", {}, 7, 240, 85, 8, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "3GSDI Mapping", {}, 7, 265, 86, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kReference, "", texts::kReferenceTexts, 7, 124, 130, 47, kSettingsCombo},
    ControlTemplate{ControlKind::kComboBox, ids::kAudioInputLevel, "", texts::kAudioInputLevelTexts, 7, 149, 130, 50, kSettingsCombo},
    ControlTemplate{ControlKind::kComboBox, ids::kUpConvertMode, "", texts::kUpConvertModeTexts, 7, 174, 130, 53, kSettingsCombo},
    ControlTemplate{ControlKind::kComboBox, ids::kDisplayMode, "", texts::kDisplayModeTexts, 7, 199, 130, 48, kSettingsCombo},
    ControlTemplate{ControlKind::kComboBox, ids::kImageEnhance, "", texts::kImageEnhanceTexts, 7, 224, 130, 42, kSettingsCombo},
    ControlTemplate{ControlKind::kComboBox, ids::kStreamClean, "", texts::kStreamCleanTexts, 7, 249, 130, 62, kSettingsCombo},
    ControlTemplate{ControlKind::kComboBox, ids::kSdi3GMapping, "", texts::kSdi3GMappingTexts, 7, 274, 130, 42, kSettingsCombo},
    ControlTemplate{ControlKind::kEdit, ids::kRefIndicator, "", {}, 236, 14, 29, 14, kIndicator},
    ControlTemplate{ControlKind::kEdit, ids::kVideoIndicator, "", {}, 236, 31, 29, 14, kIndicator},
    ControlTemplate{ControlKind::kEdit, ids::kAudioIndicator, "", {}, 236, 65, 29, 14, kIndicator},
    ControlTemplate{ControlKind::kEdit, ids::kPllIndicator, "", {}, 236, 48, 29, 14, kIndicator},
    ControlTemplate{ControlKind::kRadioButton, ids::kPreset1, "Preset1 \"SW No.7\"", {}, 15, 306, 76, 10, kRadio | ui::kGroup | ui::kTabStop},
    ControlTemplate{ControlKind::kRadioButton, ids::kPreset2, "Preset2 \"SW No.8\"", {}, 101, 306, 76, 10, kRadio},
    ControlTemplate{ControlKind::kRadioButton, ids::kPreset3, "Preset3 \"SW No.9\"", {}, 185, 306, 76, 10, kRadio},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "RGB Input Range Adjustment", {}, 140, 215, 99, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kRgbRangeAdjust, "", texts::kRgbRangeTexts, 140, 224, 130, 42, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "60Hz Retiming enable", {}, 140, 240, 97, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kRetimingEnable, "", texts::kRetimingEnableTexts, 140, 249, 130, 42, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Horizotal Position", {}, 140, 265, 56, 8, kPageStatic},
    ControlTemplate{ControlKind::kEdit, ids::kHPositionEdit, "", {}, 139, 274, 36, 14, kNumberEdit},
    ControlTemplate{ControlKind::kUpDown, ids::kHPositionSpin, "", {}, 173, 273, 15, 14, kUpDown},
    ControlTemplate{ControlKind::kGroupBox, ui::kNoId, "Setting destination", {}, 7, 292, 262, 28, ui::kVisible},
    ControlTemplate{ControlKind::kEdit, ids::kPresetBox, "", {}, 197, 273, 65, 14, kPresetBox},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Target ID", {}, 150, 7, 32, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kTargetIdBox, "", {}, 150, 16, 52, 52, kTargetIdBox},
};
// clang-format on

constexpr ui::DialogTemplate kTemplate{
    130,
    "",
    0,
    0,
    276,
    335,
    styles::kDialogFont,
    styles::kDialogFontPoints,
    styles::kPageDialog,
    kControls,
};

}  // namespace

// The reference stays valid for the whole run, since kTemplate has static storage, and callers
// share one object that they cannot change.
const ui::DialogTemplate& RimoPageTemplate() {
    // kTemplate and kControls sit in the unnamed namespace, so the other page sources can use the
    // same names without a clash at link time.
    return kTemplate;
}

}  // namespace korvel::res
