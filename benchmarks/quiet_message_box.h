#ifndef KORVEL_BENCHMARKS_QUIET_MESSAGE_BOX_H
#define KORVEL_BENCHMARKS_QUIET_MESSAGE_BOX_H

#include <cstddef>

#include "ui/message_box.h"

namespace korvel::bench {

// Answers every message with its default button at once and keeps nothing but a count, so a
// long run of commands measures the window, not a growing record of its messages.
class QuietMessageBox : public ui::MessageBox {
  public:
    ui::DialogAnswer Show(const ui::MessageBoxRequest& request) override {
        ++shown_;
        return request.default_button;
    }

    std::size_t Shown() const { return shown_; }

  private:
    std::size_t shown_ = 0;
};

}  // namespace korvel::bench

#endif
