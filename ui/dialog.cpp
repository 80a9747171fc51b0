#include "ui/dialog.h"

#include <QKeyEvent>
#include <QPushButton>

namespace ui {

Dialog::Dialog(const DialogTemplate& dialog, QWidget* parent)
    : QDialog(parent), template_(dialog) {}

bool Dialog::Create() {
    if (IsBuilt()) return false;
    BuildFromTemplate(*this, template_);
    ApplyWindowStyles();
    for (const auto& [id, control] : Controls().All()) {
        auto* button = qobject_cast<QPushButton*>(control);
        if (button == nullptr) continue;
        // Only the template's default push button may take Enter; Qt would otherwise let the
        // focused button take it.
        button->setAutoDefault(false);
        if (id == kIdOk) connect(button, &QPushButton::clicked, this, &QDialog::accept);
        if (id == kIdCancel) connect(button, &QPushButton::clicked, this, &QDialog::reject);
    }
    if (OnInitDialog()) FocusFirstTabStop();
    return true;
}

int Dialog::DoModal() {
    if (!IsBuilt()) Create();
    return exec() == QDialog::Accepted ? kIdOk : kIdCancel;
}

bool Dialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void Dialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        for (const auto& [id, control] : Controls().All()) {
            auto* button = qobject_cast<QPushButton*>(control);
            if (button != nullptr && button->isDefault() && button->isVisible()) {
                if (button->isEnabled()) button->click();
                return;
            }
        }
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Dialog::ApplyWindowStyles() {
    const DialogStyles styles = template_.styles;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (styles & kCaption) flags |= Qt::WindowTitleHint;
    if (styles & kSysMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (styles & kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    if (styles & kMaximizeBox) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    setWindowTitle(QString::fromUtf8(template_.caption.data(),
                                     static_cast<qsizetype>(template_.caption.size())));
    // A modal frame cannot be resized.
    if (styles & kModalFrame) setFixedSize(size());
}

void Dialog::FocusFirstTabStop() {
    for (const auto& [id, control] : Controls().All()) {
        if (control->focusPolicy() == Qt::StrongFocus && control->isEnabled() &&
            !control->isHidden()) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

}  // namespace ui
