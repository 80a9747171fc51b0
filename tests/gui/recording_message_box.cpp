/*
 * Logs the request before the callback runs and picks the answer after it, so a callback can still
 * queue that answer.
 */
#include "tests/gui/recording_message_box.h"

namespace korvel::ui {

DialogAnswer RecordingMessageBox::Show(const MessageBoxRequest& request) {
    shown_.push_back(request);
    if (on_show_) on_show_(request);
    if (answers_.empty()) return request.default_button;
    const DialogAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace korvel::ui
