#ifndef KORVEL_UI_COLOR_CONTEXT_H
#define KORVEL_UI_COLOR_CONTEXT_H

#include <cstdint>
#include <optional>

#include "ui/color_ref.h"

namespace korvel::ui {

// Which kind of control asks for its colours; the values are the platform's.
enum class CtlColorKind : uint8_t {
    kMessageBox = 0,
    kEdit = 1,
    kListBox = 2,
    kButton = 3,
    kDialog = 4,
    kScrollBar = 5,
    kStatic = 6,  // statics, read-only edits, group boxes, radio buttons and check boxes
};

// The drawing context a colour request hands to the handler: what the handler sets here is
// painted; what it leaves unset keeps the control's default.
class ColorContext {
  public:
    void SetTextColor(ColorRef color) { text_color_ = color; }
    void SetBkColor(ColorRef color) { text_background_ = color; }
    std::optional<ColorRef> text_color() const { return text_color_; }
    std::optional<ColorRef> text_background() const { return text_background_; }

  private:
    std::optional<ColorRef> text_color_;
    std::optional<ColorRef> text_background_;
};

}  // namespace korvel::ui

#endif
