/*
 * Arrow clicks and plain Left or Right presses both go through stepBy, so they obey the same range
 * and wrapping rules as the spin box's own steps. The buttons are children laid over the text
 * margin that the constructor reserves, and each resize places them again.
 */
#include "ui/horizontal_spin_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

namespace korvel::ui {

HorizontalSpinBox::HorizontalSpinBox(int arrows_width, QWidget* parent)
    : QSpinBox(parent),
      arrows_width_(arrows_width),
      left_(MakeArrow(Qt::LeftArrow, QStringLiteral("Decrease"), -1)),
      right_(MakeArrow(Qt::RightArrow, QStringLiteral("Increase"), 1)) {
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The digits stop where the arrows begin.
    lineEdit()->setTextMargins(0, 0, arrows_width_, 0);
}

QToolButton* HorizontalSpinBox::MakeArrow(Qt::ArrowType type, const QString& name, int step) {
    auto* arrow = new QToolButton(this);
    arrow->setArrowType(type);
    arrow->setAccessibleName(name);
    // The number box keeps the focus, as with the platform's up-down control.
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setAutoRepeat(true);
    connect(arrow, &QToolButton::clicked, this, [this, step] { stepBy(step); });
    return arrow;
}

void HorizontalSpinBox::keyPressEvent(QKeyEvent* event) {
    // Keypad arrows carry KeypadModifier, so that flag is ignored. With Shift or Ctrl held, the
    // keys still reach the base class for selecting and moving in the text.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == 0;
    if (plain && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        stepBy(event->key() == Qt::Key_Left ? -1 : 1);
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void HorizontalSpinBox::resizeEvent(QResizeEvent* event) {
    QSpinBox::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int height = this->height() - 2 * frame;
    // With a width of 100, a frame of 2 and arrows_width_ 25, half is 12: the right arrow starts
    // at 86, the left at 74, and the odd pixel goes unused.
    const int half = arrows_width_ / 2;
    const int right_edge = width() - frame;
    right_->setGeometry(right_edge - half, frame, half, height);
    left_->setGeometry(right_edge - 2 * half, frame, half, height);
}

}  // namespace korvel::ui
