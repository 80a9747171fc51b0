/*
 * Both functions find the kind of control by trying qobject_cast on one Qt class after another,
 * and use the window title when none matches. The casts also accept subclasses, so push buttons,
 * check boxes and radio buttons all take the QAbstractButton branch.
 */
#include "ui/window_text.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace korvel::ui {

QString GetWindowText(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) return edit->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(&control)) return group->title();
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) return combo->currentText();
    // The text includes the spin box's prefix and suffix, so it may not parse as a bare number.
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&control)) return spin->text();
    return control.windowTitle();
}

void SetWindowText(QWidget& control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        label->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        edit->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(&control)) {
        group->setTitle(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        // A combo box that is not editable keeps its text, which follows the selected item.
        if (combo->isEditable()) combo->setEditText(text);
    } else {
        control.setWindowTitle(text);
    }
}

}  // namespace korvel::ui
