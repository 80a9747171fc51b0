/*
 * Runs a template as a modal dialog. DoModal builds the window through Create if that has not
 * happened yet, then turns the exec() result into kIdOk or kIdCancel. Create wires the push
 * buttons with those ids to accept and reject and installs the dialog as event filter on its push
 * buttons. Enter on a focused push button is thus handled in eventFilter, while Enter that reaches
 * the dialog itself goes to keyPressEvent, which picks a button through EnterButton.
 */
#include "ui/dialog.h"

#include <QKeyEvent>
#include <QPushButton>

#include "ui/utf8_text.h"

namespace korvel::ui {
namespace {

bool IsEnter(const QKeyEvent& event) {
    // Keypad Enter arrives with KeypadModifier set, so that bit is masked out; Shift+Enter or
    // Ctrl+Enter does not count.
    return (event.key() == Qt::Key_Return && event.modifiers() == Qt::NoModifier) ||
           (event.key() == Qt::Key_Enter && (event.modifiers() & ~Qt::KeypadModifier) == 0);
}

}  // namespace

Dialog::Dialog(const DialogTemplate& dialog, QWidget* parent)
    : QDialog(parent), template_(dialog) {}

bool Dialog::Create() {
    if (IsBuilt()) return false;
    BuildFromTemplate(*this, template_);
    ApplyWindowStyles();
    for (const auto& [id, control] : Controls().All()) {
        auto* button = qobject_cast<QPushButton*>(control);
        if (button == nullptr) continue;
        // A focused button takes Enter through eventFilter without becoming the dialog's
        // default, so a window with no default button keeps having none.
        button->setAutoDefault(false);
        button->installEventFilter(this);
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
    if (!IsEnter(*event)) {
        QDialog::keyPressEvent(event);
        return;
    }
    // With no default or OK button, Enter does nothing: closing the window would lose whatever
    // was typed into it.
    QPushButton* button = EnterButton();
    if (button != nullptr && button->isEnabled()) button->click();
}

bool Dialog::eventFilter(QObject* watched, QEvent* event) {
    // A focused push button takes Enter as it takes Space.
    if (event->type() == QEvent::KeyPress && IsEnter(*static_cast<QKeyEvent*>(event))) {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button != nullptr && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QPushButton* Dialog::EnterButton() const {
    QPushButton* ok = nullptr;
    for (const auto& [id, control] : Controls().All()) {
        auto* button = qobject_cast<QPushButton*>(control);
        if (button == nullptr || !button->isVisible()) continue;
        // A default button wins even when it comes after OK in the template, so OK is only
        // remembered until the loop ends.
        if (button->isDefault()) return button;
        if (id == kIdOk && ok == nullptr) ok = button;
    }
    return ok;
}

void Dialog::ApplyWindowStyles() {
    const DialogStyles styles = template_.styles;
    // CustomizeWindowHint turns off the default title bar hints, leaving just those the styles
    // add.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (styles & kCaption) flags |= Qt::WindowTitleHint;
    if (styles & kSysMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (styles & kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    if (styles & kMaximizeBox) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    setWindowTitle(FromUtf8(template_.caption));
    // A modal frame cannot be resized.
    if (styles & kModalFrame) setFixedSize(size());
}

void Dialog::FocusFirstTabStop() {
    for (const auto& [id, control] : Controls().All()) {
        // Create runs this before the dialog is shown, when isVisible() is still false for every
        // control; isHidden() goes by the control's own show or hide state instead.
        if (control->focusPolicy() == Qt::StrongFocus && control->isEnabled() &&
            !control->isHidden()) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

}  // namespace korvel::ui
