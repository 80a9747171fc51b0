#ifndef KORVEL_UI_SOLID_BRUSH_H
#define KORVEL_UI_SOLID_BRUSH_H

#include "ui/color_ref.h"

namespace korvel::ui {

// A brush of one colour that a colour request can answer with; its colour can be read back.
class SolidBrush {
  public:
    explicit SolidBrush(ColorRef color) : color_(color) {}
    ColorRef GetColor() const { return color_; }

  private:
    ColorRef color_;
};

}  // namespace korvel::ui

#endif
