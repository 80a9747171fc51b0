/*
 * Answers message requests with a QMessageBox, holding the caller until the box closes.
 */
#ifndef KORVEL_UI_QT_MESSAGE_BOX_H
#define KORVEL_UI_QT_MESSAGE_BOX_H

#include "ui/message_box.h"

namespace korvel::ui {

class QtMessageBox : public MessageBox {
  public:
    DialogAnswer Show(const MessageBoxRequest& request) override;
};

}  // namespace korvel::ui

#endif
