#ifndef KORVEL_TESTS_GUI_RECORDING_MESSAGE_BOX_H
#define KORVEL_TESTS_GUI_RECORDING_MESSAGE_BOX_H

#include <deque>
#include <functional>
#include <vector>

#include "ui/message_box.h"

namespace korvel::ui {

// A message box for tests: records every request and answers from a queue, or with the
// default button when the queue is empty, as a user pressing Enter would.
class RecordingMessageBox : public MessageBox {
  public:
    DialogAnswer Show(const MessageBoxRequest& request) override;

    void QueueAnswer(DialogAnswer answer) { answers_.push_back(answer); }
    // Runs while a message is "up", to look at the window at that moment.
    void OnShow(std::function<void(const MessageBoxRequest&)> callback) {
        on_show_ = std::move(callback);
    }
    const std::vector<MessageBoxRequest>& Shown() const { return shown_; }
    void Forget() { shown_.clear(); }

  private:
    std::vector<MessageBoxRequest> shown_;
    std::deque<DialogAnswer> answers_;
    std::function<void(const MessageBoxRequest&)> on_show_;
};

}  // namespace korvel::ui

#endif
