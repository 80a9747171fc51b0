// Every text this program keeps (templates, device answers, messages) is UTF-8; Qt's are UTF-16.
#ifndef KORVEL_UI_UTF8_TEXT_H
#define KORVEL_UI_UTF8_TEXT_H

#include <QString>
#include <string_view>

namespace korvel::ui {

// The size is passed on, so a text holding a zero byte is not cut there.
inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace korvel::ui

#endif
