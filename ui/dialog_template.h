#ifndef KORVEL_UI_DIALOG_TEMPLATE_H
#define KORVEL_UI_DIALOG_TEMPLATE_H

#include <span>
#include <string_view>

#include "ui/control_style.h"

namespace korvel::ui {

// Control id of statics that nobody addresses.
inline constexpr int kNoId = -1;

// One control of a dialog template; position and size in dialog units. A combo box's height
// includes its dropped-down list.
struct ControlTemplate {
    ControlKind kind;
    int id;
    std::string_view text;
    std::span<const std::string_view> items;
    int x;
    int y;
    int cx;
    int cy;
    Styles styles;
};

struct DialogTemplate {
    int id;
    std::string_view caption;
    int x;
    int y;
    int cx;
    int cy;
    std::string_view font_name;
    int font_points;
    DialogStyles styles;
    std::span<const ControlTemplate> controls;
};

}  // namespace korvel::ui

#endif
