/*
 * Builds a QMessageBox for one request, runs it in a nested event loop until it closes, and turns
 * the clicked button into an answer. The cancel pointer stays null for an OK-only box, and the
 * later steps choose by it.
 */
#include "ui/qt_message_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace korvel::ui {

DialogAnswer QtMessageBox::Show(const MessageBoxRequest& request) {
    QMessageBox box(request.owner);
    box.setWindowTitle(request.caption);
    // Target IDs come from devices: never let one be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    switch (request.icon) {
        case MessageIcon::kNone:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageIcon::kQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageIcon::kCritical:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    QPushButton* cancel = nullptr;
    if (request.buttons == MessageButtons::kOkCancel) cancel = box.addButton(QMessageBox::Cancel);
    // A request for Cancel as the default falls back to OK when the box has no Cancel.
    box.setDefaultButton(
        request.default_button == DialogAnswer::kCancel && cancel != nullptr ? cancel : ok);
    box.setEscapeButton(cancel != nullptr ? cancel : ok);
    box.exec();
    // The null test matters: without it, a null clickedButton would equal a null cancel and answer
    // Cancel.
    return box.clickedButton() == cancel && cancel != nullptr ? DialogAnswer::kCancel
                                                              : DialogAnswer::kOk;
}

}  // namespace korvel::ui
