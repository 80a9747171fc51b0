/*
 * Drives the real main dialog from code: creates and shows it with a QuietMessageBox, clicks
 * buttons by id and fills in the target-ID box. Pending Qt events are processed after showing,
 * clicking and closing, so that queued work is done before control returns.
 */
#include "bench/bench_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <stdexcept>

#include "res/control_ids.h"

namespace korvel::bench {

BenchWindow::BenchWindow() {
    auto messages = std::make_unique<QuietMessageBox>();
    // Taken before the move empties the unique_ptr; the object is then owned through the dialog,
    // so messages_ must not be deleted.
    messages_ = messages.get();
    dlg_ = std::make_unique<CKorvelCtrlDlg>(nullptr, std::move(messages));
    if (!dlg_->Create()) throw std::runtime_error("the main window cannot be created");
    dlg_->show();
    QCoreApplication::processEvents();
}

BenchWindow::~BenchWindow() {
    dlg_.reset();
    // processEvents does not deliver deferred deletions, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BenchWindow::Click(int button_id) {
    auto* button = dlg_->Controls().Find<QPushButton>(button_id);
    if (button == nullptr) throw std::runtime_error("no such button");
    button->click();
    QCoreApplication::processEvents();
}

void BenchWindow::SetTargetIdText(const std::string& text) {
    CDlgTabBase* page = dlg_->PageOfTab(0);
    auto* box = page->Controls().Find<QComboBox>(res::rimo_ids::kTargetIdBox);
    if (box == nullptr) throw std::runtime_error("no target-ID box");
    // Drops the list entries as well as the text.
    box->clear();
    box->setEditText(QString::fromStdString(text));
}

}  // namespace korvel::bench
