#ifndef KORVEL_BENCHMARKS_BENCH_WINDOW_H
#define KORVEL_BENCHMARKS_BENCH_WINDOW_H

#include <QComboBox>
#include <cstddef>
#include <memory>
#include <string>

#include "app/korvel_ctrl_dlg.h"
#include "benchmarks/quiet_message_box.h"

namespace korvel::bench {

// The main window built and shown offscreen on the Rimo tab, its messages answered at once.
class BenchWindow {
  public:
    BenchWindow();
    ~BenchWindow();
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    // Clicks a button of the main window and lets the window repaint, as a user's click does.
    void Click(int button_id);
    // One turn of the window's event loop: what a click costs beyond its handler when nothing
    // needs painting.
    void TurnEventLoop();
    // What the Rimo page's target-ID box holds, its list closed: the new ID for Set ID, empty
    // for the others.
    void SetTargetIdText(const std::string& text);
    // Drops the target-ID box's list down and lets it paint: what Get ID adds to its library
    // calls. Closing it also lists the box's first ID afresh.
    void ShowTargetIdList();
    void CloseTargetIdList();
    std::size_t MessagesShown() const { return messages_->Shown(); }

  private:
    QComboBox& TargetIdBox() const;

    QuietMessageBox* messages_;
    std::unique_ptr<CKorvelCtrlDlg> dlg_;
};

}  // namespace korvel::bench

#endif
