#ifndef KORVEL_UI_DIALOG_UNITS_H
#define KORVEL_UI_DIALOG_UNITS_H

#include <QFont>
#include <QRect>
#include <string_view>

namespace korvel::ui {

// Turns dialog units into pixels from the dialog font's metrics: x px = dlu * average character
// width / 4, y px = dlu * character height / 8, each rounded to the nearest pixel.
class DialogUnits {
  public:
    DialogUnits(int base_x, int base_y) : base_x_(base_x), base_y_(base_y) {}
    explicit DialogUnits(const QFont& font);

    int base_x() const { return base_x_; }
    int base_y() const { return base_y_; }
    int ToPixelsX(int dlu) const;
    int ToPixelsY(int dlu) const;
    QRect ToPixels(int x, int y, int cx, int cy) const;

  private:
    int base_x_;
    int base_y_;
};

// The font a template names; families we cannot have fall back to a sans-serif face.
QFont DialogFont(std::string_view family, int points);

}  // namespace korvel::ui

#endif
