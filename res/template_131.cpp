#include <array>

#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "res/template_styles.h"

namespace res {
namespace {

using ui::ControlKind;
using ui::ControlTemplate;
namespace ids = selk_ids;

// The controls every page has: the indicator column and the target-ID box. The Selk settings
// controls are still to come.
// clang-format off
constexpr std::array kControls = {
    ControlTemplate{ControlKind::kEdit, ids::kRefIndicator, "", {}, 236, 14, 29, 14, styles::kIndicator},
    ControlTemplate{ControlKind::kEdit, ids::kVideoIndicator, "", {}, 236, 31, 29, 14, styles::kIndicator},
    ControlTemplate{ControlKind::kEdit, ids::kPllIndicator, "", {}, 236, 48, 29, 14, styles::kIndicator},
    ControlTemplate{ControlKind::kEdit, ids::kAudioIndicator, "", {}, 236, 65, 29, 14, styles::kIndicator},
    ControlTemplate{ControlKind::kStatic, ui::kNoId, "Target ID", {}, 150, 7, 32, 8, styles::kPageStatic},
    ControlTemplate{ControlKind::kComboBox, ids::kTargetIdBox, "", {}, 150, 16, 52, 52, styles::kSortedTargetIdBox},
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

const ui::DialogTemplate& SelkPageTemplate() {
    return kTemplate;
}

}  // namespace res
