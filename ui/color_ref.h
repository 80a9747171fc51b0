#ifndef KORVEL_UI_COLOR_REF_H
#define KORVEL_UI_COLOR_REF_H

#include <QColor>
#include <cstdint>

namespace korvel::ui {

// A colour as the pages keep it: red in bits 0-7, green in 8-15, blue in 16-23.
using ColorRef = uint32_t;

constexpr ColorRef Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<ColorRef>(red) | (static_cast<ColorRef>(green) << 8) |
           (static_cast<ColorRef>(blue) << 16);
}

inline QColor ToQColor(ColorRef color) {
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

}  // namespace korvel::ui

#endif
