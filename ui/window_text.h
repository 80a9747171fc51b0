#ifndef KORVEL_UI_WINDOW_TEXT_H
#define KORVEL_UI_WINDOW_TEXT_H

#include <QString>
#include <QWidget>

namespace korvel::ui {

// The text a control shows: a label's, a button's, an edit's or a group box's caption.
QString GetWindowText(const QWidget& control);
void SetWindowText(QWidget& control, const QString& text);

}  // namespace korvel::ui

#endif
