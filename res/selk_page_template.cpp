/*
 * Lays out the settings page with template id 131, 280 by 307, as constant data that
 * SelkPageTemplate() returns. Because the captions come before the boxes in kControls, a caption
 * and its box are paired only by position: the box starts 9 below the caption at the same x, as
 * with "Input" at y 32 and kInput at y 41. Moving a setting therefore means editing two entries
 * that are far apart. The option texts are taken from korvel::selk and the ids from selk_ids,
 * while the indicators and the target-ID box get no texts here and start empty.
 */
#include <array>

#include "models/selk_layout.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "res/template_styles.h"

namespace korvel::res {
namespace {

using ui::ControlKind;
using ui::ControlTemplate;
namespace ids = selk_ids;
namespace texts = korvel::selk;
using styles::kIndicator;
using styles::kPageStatic;
using styles::kSettingsCombo;
using styles::kSortedTargetIdBox;

// In template order, which is also the tab order: the captions first, then the boxes, with
// 1011 at the top of the page but last among them.
// clang-format off
constexpr std::array kControls = {
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Reference", {}, 7, 7, 34, 8, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Input", {}, 7, 32, 18, 8, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "3GSDI Mapping", {}, 7, 57, 50, 8, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Analog Video(SD)", {}, 7, 82, 56, 8, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "SD Setup Level", {}, 7, 107, 49, 8, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Component Level", {}, 7, 132, 56, 8, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Audio Channel", {}, 7, 157, 47, 8, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Analog Audio Output Level", {}, 7, 182, 86, 8, kPageStatic},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Operation Mode / Aspect", {}, 7, 212, 81, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kInput, "", texts::kInputTexts, 7, 41, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kComboBox, ids::kSdi3GMapping, "", texts::kSdi3GMappingTexts, 7, 66, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kComboBox, ids::kAnalogVideoSd, "", texts::kAnalogVideoSdTexts, 7, 91, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kComboBox, ids::kSdSetupLevel, "", texts::kSdSetupLevelTexts, 7, 116, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kComboBox, ids::kComponentLevel, "", texts::kComponentLevelTexts, 7, 141, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kComboBox, ids::kAudioChannel, "", texts::kAudioChannelTexts, 7, 166, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kComboBox, ids::kAudioOutputLevel, "", texts::kAudioOutputLevelTexts, 7, 191, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kComboBox, ids::kOperationModeAspect, "", texts::kOperationModeAspectTexts, 7, 221, 120, 97, kSettingsCombo},
    ControlTemplate{ControlKind::kComboBox, ids::kReference, "", texts::kReferenceTexts, 7, 16, 120, 74, kSettingsCombo},
    ControlTemplate{ControlKind::kEdit, ids::kRefIndicator, "", {}, 236, 14, 29, 14, kIndicator},
    ControlTemplate{ControlKind::kEdit, ids::kVideoIndicator, "", {}, 236, 31, 29, 14, kIndicator},
    ControlTemplate{ControlKind::kEdit, ids::kPllIndicator, "", {}, 236, 48, 29, 14, kIndicator},
    ControlTemplate{ControlKind::kEdit, ids::kAudioIndicator, "", {}, 236, 65, 29, 14, kIndicator},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Target ID", {}, 150, 7, 32, 8, kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kTargetIdBox, "", {}, 150, 16, 52, 52, kSortedTargetIdBox},
};
// clang-format on

constexpr ui::DialogTemplate kTemplate{
    131,
    "",
    0,
    0,
    280,
    307,
    styles::kDialogFont,
    styles::kDialogFontPoints,
    styles::kPageDialog,
    kControls,
};

}  // namespace

// Each call returns the same constant object, so several threads may call this without a lock. To
// change the page, edit kControls or the size in kTemplate; a new row below the last one also
// needs a larger page height than 307.
const ui::DialogTemplate& SelkPageTemplate() {
    // The height in a combo box entry covers the dropped list too, which is why
    // kOperationModeAspect at y 221 with height 97 reaches 318, past the page height of 307.
    return kTemplate;
}

}  // namespace korvel::res
