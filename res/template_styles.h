#ifndef KORVEL_RES_TEMPLATE_STYLES_H
#define KORVEL_RES_TEMPLATE_STYLES_H

#include "ui/control_style.h"

// Style sets the page templates share.
namespace korvel::res::styles {

inline constexpr ui::Styles kPageStatic = ui::kVisible | ui::kLeft | ui::kGroup;
inline constexpr ui::Styles kSettingsCombo =
    ui::kVisible | ui::kDropDownList | ui::kVScroll | ui::kTabStop;
inline constexpr ui::Styles kIndicator =
    ui::kVisible | ui::kReadOnly | ui::kCenter | ui::kAutoHScroll | ui::kBorder | ui::kStaticEdge;
// The target-ID box of the pages whose list is sorted.
inline constexpr ui::Styles kSortedTargetIdBox =
    ui::kVisible | ui::kDropDown | ui::kVScroll | ui::kTabStop | ui::kSort;
inline constexpr ui::DialogStyles kPageDialog = ui::kChild | ui::kSetFont | ui::kFixedSys;

inline constexpr const char* kDialogFont = "MS Shell Dlg";
inline constexpr int kDialogFontPoints = 8;

}  // namespace korvel::res::styles

#endif
