#ifndef KORVEL_UI_MESSAGE_BOX_H
#define KORVEL_UI_MESSAGE_BOX_H

#include <QString>
#include <QWidget>

namespace korvel::ui {

enum class MessageButtons { kOk, kOkCancel };
enum class MessageIcon { kNone, kQuestion, kCritical };
// The platform's answer ids.
enum class DialogAnswer { kOk = 1, kCancel = 2 };

struct MessageBoxRequest {
    QWidget* owner = nullptr;
    QString text;
    QString caption;
    MessageButtons buttons = MessageButtons::kOk;
    MessageIcon icon = MessageIcon::kNone;
    DialogAnswer default_button = DialogAnswer::kOk;
};

// Shows a message modal to its owner and returns the user's answer. Closing the box with
// Escape answers Cancel where there is one, else OK.
class MessageBox {
  public:
    virtual ~MessageBox() = default;
    virtual DialogAnswer Show(const MessageBoxRequest& request) = 0;
};

}  // namespace korvel::ui

#endif
