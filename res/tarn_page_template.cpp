/*
 * Describes the settings page with template id 132 as constant data: six captioned choice boxes,
 * four check boxes, the indicator column and the target-ID box. Here each caption stands right
 * before its box in kControls, and the pairs follow each other 25 apart, from y 7 down to y 132.
 * The choices come from korvel::tarn and the ids from tarn_ids, so this source decides only place,
 * order, caption and style. TarnPageTemplate() is the single way out for the data, as the rest is
 * in an unnamed namespace.
 */
#include <array>

#include "models/tarn_layout.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "res/template_styles.h"

namespace korvel::res {
namespace {

using ui::ControlKind;
using ui::ControlTemplate;
namespace ids = tarn_ids;
namespace texts = korvel::tarn;
using styles::kIndicator;
using styles::kPageStatic;
using styles::kSettingsCombo;
using styles::kSortedTargetIdBox;

// kAutoCheckBox makes a box toggle itself on a click, with no handler needed for the tick. The
// four flips are independent of each other, so each box has its own kTabStop, unlike radio buttons
// that share one. They form a grid: CH1 at y 167 and CH2 at y 180, vertical at x 7 and horizontal
// at x 87.
constexpr ui::Styles kCheckBox = ui::kVisible | ui::kAutoCheckBox | ui::kTabStop;

// In template order, which is also the tab order. AUDIO comes before PLL here, though PLL
// stands above it in the indicator column.
// clang-format off
constexpr std::array kControls = {
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "3D Structure", {}, 7, 7, 42, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kStructure3D, "", texts::kStructure3DTexts, 7, 16, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "3D flag disable", {}, 7, 32, 48, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kFlagDisable3D, "", texts::kFlagDisable3DTexts, 7, 41, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Wide screen flag(SD)", {}, 7, 57, 68, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kWideScreenFlagSd, "", texts::kWideScreenTexts, 7, 66, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Progressive flag(SD)", {}, 7, 82, 66, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kProgressiveFlagSd, "", texts::kProgressiveTexts, 7, 91, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Audio channel", {}, 7, 107, 46, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kAudioChannel, "", texts::kAudioChannelTexts, 7, 116, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Channel select", {}, 7, 132, 48, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kChannelSelect, "", texts::kChannelSelectTexts, 7, 141, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kEdit, ids::kRefIndicator, "", {}, 236, 14, 29, 14, kIndicator},
    ControlTemplate{ControlKind::kEdit, ids::kVideoIndicator, "", {}, 236, 31, 29, 14, kIndicator},
    ControlTemplate{ControlKind::kEdit, ids::kAudioIndicator, "", {}, 236, 65, 29, 14, kIndicator},
    ControlTemplate{ControlKind::kEdit, ids::kPllIndicator, "", {}, 236, 48, 29, 14, kIndicator},
    ControlTemplate{ControlKind::kCheckBox, ids::kCh1VerticalFlip, "CH1 Vertical Filp", {}, 7, 167, 67, 10, kCheckBox},
    ControlTemplate{ControlKind::kCheckBox, ids::kCh1HorizontalFlip, "CH1 Horizontal Filp", {}, 87, 167, 76, 10, kCheckBox},
    ControlTemplate{ControlKind::kCheckBox, ids::kCh2VerticalFlip, "CH2 Vertical Filp", {}, 7, 180, 67, 10, kCheckBox},
    ControlTemplate{ControlKind::kCheckBox, ids::kCh2HorizontalFlip, "CH2 Horizontal Filp", {}, 87, 180, 76, 10, kCheckBox},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Target ID", {}, 150, 7, 32, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kTargetIdBox, "", {}, 150, 16, 52, 52, kSortedTargetIdBox},
};
// clang-format on

constexpr ui::DialogTemplate kTemplate{
    132,
    "",
    0,
    0,
    280,
    302,
    styles::kDialogFont,
    styles::kDialogFontPoints,
    styles::kPageDialog,
    kControls,
};

}  // namespace

// Returns a reference and not a copy; the object lives as long as the program, so a caller may
// keep the address.
const ui::DialogTemplate& TarnPageTemplate() {
    // kTemplate is constexpr and thus built before any code runs, so this also works when called
    // while other sources set up their globals.
    return kTemplate;
}

}  // namespace korvel::res
