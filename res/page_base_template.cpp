/*
 * Holds the constant layout of a plain dialog with an OK and a Cancel button, and hands it out by
 * reference.
 */
#include <array>

#include "res/dialog_templates.h"
#include "ui/dialog.h"

namespace korvel::res {
namespace {

using ui::ControlKind;

// The pages' common template: the pages are always created from their own, so this one is
// never shown.
constexpr std::array kControls = {
    ui::ControlTemplate{ControlKind::kPushButton,
                        ui::kIdOk,
                        "OK",
                        {},
                        263,
                        7,
                        50,
                        14,
                        ui::kVisible | ui::kTabStop | ui::kDefPushButton},
    ui::ControlTemplate{ControlKind::kPushButton,
                        ui::kIdCancel,
                        "Cancel",
                        {},
                        263,
                        24,
                        50,
                        14,
                        ui::kVisible | ui::kTabStop},
};

// Both buttons end at 263 + 50 = 313, leaving 7 of the 320 width as a margin. Unlike the main
// window's template, the styles leave out kDialogVisible.
constexpr ui::DialogTemplate kTemplate{
    103,
    "Page",
    0,
    0,
    320,
    200,
    "MS Shell Dlg",
    8,
    ui::kPopup | ui::kCaption | ui::kSysMenu | ui::kModalFrame | ui::kSetFont | ui::kFixedSys,
    kControls,
};

}  // namespace

// The template has static lifetime, so a caller may keep its address, as the lookup by id does.
const ui::DialogTemplate& PageBaseTemplate() {
    return kTemplate;
}

}  // namespace korvel::res
