/*
 * Describes the main window's layout as constant data and builds the caption of a model's tab. The
 * window holds one tab control with a row of seven buttons beneath it.
 */
#include <array>
#include <cctype>

#include "models/model_layout.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"

namespace korvel::res {
namespace {

using ui::ControlKind;
// Shared by the push buttons; the tab control is given kVisible alone.
constexpr ui::Styles kButton = ui::kVisible | ui::kTabStop;

// Exit stands fifth in the tab order but at the right end of the row.
constexpr std::array kControls = {
    ui::ControlTemplate{
        ControlKind::kTabControl, main_ids::kTabCtrl, "", {}, 7, 7, 296, 392, ui::kVisible},
    ui::ControlTemplate{
        ControlKind::kPushButton, main_ids::kRead, "Read", {}, 9, 401, 36, 14, kButton},
    ui::ControlTemplate{
        ControlKind::kPushButton, main_ids::kApply, "Apply", {}, 52, 401, 36, 14, kButton},
    ui::ControlTemplate{
        ControlKind::kPushButton, main_ids::kStatus, "Status", {}, 95, 401, 36, 14, kButton},
    ui::ControlTemplate{
        ControlKind::kPushButton, main_ids::kVersion, "Version", {}, 138, 401, 36, 14, kButton},
    ui::ControlTemplate{
        ControlKind::kPushButton, main_ids::kExit, "Exit", {}, 267, 401, 36, 14, kButton},
    ui::ControlTemplate{
        ControlKind::kPushButton, main_ids::kSetId, "Set ID", {}, 181, 401, 36, 14, kButton},
    ui::ControlTemplate{
        ControlKind::kPushButton, main_ids::kGetId, "Get ID", {}, 224, 401, 36, 14, kButton},
};

// The 310 by 420 size fits the controls: the tab control ends at 7 + 296 = 303 across, as Exit
// does at 267 + 36, and the button row ends at 401 + 14 = 415 down.
constexpr ui::DialogTemplate kTemplate{
    102,
    "Korvel",
    0,
    0,
    310,
    420,
    "MS Shell Dlg",
    8,
    ui::kPopup | ui::kDialogVisible | ui::kCaption | ui::kModalFrame | ui::kSetFont |
        ui::kFixedSys | ui::kAppWindow,
    kControls,
};

}  // namespace

const ui::DialogTemplate& MainDialogTemplate() {
    return kTemplate;
}

std::string ModelTabCaption(int32_t model_type) {
    // Needs a model type that has a layout with a non-empty name. The name is copied, so the
    // layout's own text stays as it is.
    std::string name(korvel::FindModelLayout(model_type)->name);
    // toupper accepts only unsigned char values or EOF, hence the cast of a possibly negative
    // char.
    name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    return "Korvel " + name;
}

}  // namespace korvel::res
