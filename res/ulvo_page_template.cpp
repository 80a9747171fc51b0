/*
 * Defines the settings page with template id 133, 280 by 373, which UlvoPageTemplate() returns.
 * Next to the choice boxes it has a number box with arrows for a test pattern and a printed legend
 * that tells what the numbers mean. The legend is four static texts in two columns, NTSC at x 95
 * and PAL at x 179, each split after number 10 into an upper and a lower block. The choices come
 * from korvel::ulvo; kLineA, kLineB and kLineC share kLineTexts, so a change to that list reaches
 * all three. The legend is plain text with no link to kTestPatternTexts, so the two must be kept
 * in step by hand.
 */
#include <array>

#include "models/ulvo_layout.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "res/template_styles.h"

namespace korvel::res {
namespace {

using ui::ControlKind;
using ui::ControlTemplate;
namespace ids = ulvo_ids;
namespace texts = korvel::ulvo;
using styles::kIndicator;
using styles::kPageStatic;
using styles::kSettingsCombo;
using styles::kSortedTargetIdBox;

// Has no kAutoHScroll, so typing stops once the digits fill the box, which is 33 wide. kNumber
// keeps letters and signs from being typed.
constexpr ui::Styles kNumberEdit = ui::kVisible | ui::kBorder | ui::kTabStop | ui::kNumber;
// kAutoBuddy picks the control just ahead in kControls, so kTestPatternSpin must directly follow
// kTestPatternEdit. Without kHorz the arrows sit one above the other. The two touch without
// overlapping: the box starts at x 7 and is 33 wide, and the arrows start at x 40.
constexpr ui::Styles kUpDown =
    ui::kVisible | ui::kAutoBuddy | ui::kAlignRight | ui::kArrowKeys | ui::kSetBuddyInt;

// What each test-pattern number shows, NTSC on the left and PAL on the right. The break after
// "14 Modulated ramp" is the only carriage return and line feed.
constexpr const char* kNtscFirst =
    "NTSC\n1 75-75 full color-bar\n2 100-75 full color-bar\n3 100-100 full color-bar\n"
    "4 EIA color-bar\n5 ARIB color-bar\n6 RED field\n7 BLUE field\n8 GREEN field\n"
    "9 100% white field\n10 50% gray field";
// PAL has a numbering of its own, so one number can mean two patterns: 10 is a 50% gray field for
// NTSC but a modulated ramp for PAL. Like kNtscFirst it has a heading and ten entries, which keeps
// equal numbers level across the columns.
constexpr const char* kPalFirst =
    "PAL\n1 75-5 full color-bar\n2 RED field\n3 BLUE field\n4 GREEN field\n5 100% white field\n"
    "6 50% gray field\n7 Multi-burst\n8 100% ramp\n9 Steer-case\n10 Modulated ramp";
// Continues kNtscFirst at the same x, from y 275. It has no heading, so its first line is number
// 11; an entry moved between the two blocks changes the height both need.
constexpr const char* kNtscRest =
    "11 Multi-burst\n12 100% ramp\n13 Steer-case\n14 Modulated ramp\r\n15 Modulated steer-case\n"
    "16 Shallow ramp\n17 NTC7 Composite\n18 Dot\n19 Hatch\n20 Window";
// The PAL list ends at 16, so 17 to 20 have an entry in the NTSC column only, and this block is
// lower, 66 against 87.
constexpr const char* kPalRest =
    "11 Modulated steer-case\n12 Shallow ramp\n13 Line 17\n14 Dot\n15 Hatch\n16 Window";

// In template order, which is also the tab order.
// clang-format off
constexpr std::array kControls = {
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Reference", {}, 7, 7, 34, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kReference, "", texts::kReferenceTexts, 7, 16, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "HD Format", {}, 7, 32, 35, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kHdFormat, "", texts::kHdFormatTexts, 7, 41, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Testpattern", {}, 7, 57, 39, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kTestPattern, "", texts::kTestPatternTexts, 7, 66, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "SD Setup Level", {}, 7, 82, 49, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kSdSetupLevel, "", texts::kSdSetupLevelTexts, 7, 91, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Line A", {}, 7, 107, 20, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kLineA, "", texts::kLineTexts, 7, 116, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Line B", {}, 7, 132, 20, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kLineB, "", texts::kLineTexts, 7, 141, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Line C", {}, 7, 157, 20, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kLineC, "", texts::kLineTexts, 7, 166, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Output Format 1080 / 720 / SD ", {}, 140, 157, 119, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kOutputFormat, "", texts::kOutputFormatTexts, 140, 166, 120, 109, kSettingsCombo},
    ControlTemplate{ControlKind::kEdit, ids::kTestPatternEdit, "", {}, 7, 198, 33, 14, kNumberEdit},
    ControlTemplate{ControlKind::kUpDown, ids::kTestPatternSpin, "", {}, 40, 198, 11, 14, kUpDown},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Testpattern NTSC / PAL", {}, 7, 187, 77, 8, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, kNtscFirst, {}, 95, 187, 92, 91, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, kPalFirst, {}, 179, 187, 87, 89, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, kNtscRest, {}, 95, 275, 91, 87, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, kPalRest, {}, 179, 275, 86, 66, kPageStatic},
    ControlTemplate{ControlKind::kEdit, ids::kRefIndicator, "", {}, 236, 14, 29, 14, kIndicator},
    ControlTemplate{ControlKind::kEdit, ids::kVideoIndicator, "", {}, 236, 31, 29, 14, kIndicator},
    ControlTemplate{ControlKind::kEdit, ids::kAudioIndicator, "", {}, 236, 65, 29, 14, kIndicator},
    ControlTemplate{ControlKind::kEdit, ids::kPllIndicator, "", {}, 236, 48, 29, 14, kIndicator},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Target ID", {}, 150, 7, 32, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kTargetIdBox, "", {}, 150, 16, 52, 52, kSortedTargetIdBox},
};
// clang-format on

constexpr ui::DialogTemplate kTemplate{
    133,
    "",
    0,
    0,
    280,
    373,
    styles::kDialogFont,
    styles::kDialogFontPoints,
    styles::kPageDialog,
    kControls,
};

}  // namespace

// The caller gets a read-only view of data with static storage and has nothing to free.
const ui::DialogTemplate& UlvoPageTemplate() {
    // The legend strings that kControls points to are literals, so they stay valid for as long as
    // the template does.
    return kTemplate;
}

}  // namespace korvel::res
