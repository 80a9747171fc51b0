#include "benchmarks/bench_window.h"

#include <QCoreApplication>
#include <QPushButton>
#include <stdexcept>

#include "res/control_ids.h"

namespace korvel::bench {

BenchWindow::BenchWindow() {
    auto messages = std::make_unique<QuietMessageBox>();
    messages_ = messages.get();
    dlg_ = std::make_unique<CKorvelCtrlDlg>(nullptr, std::move(messages));
    if (!dlg_->Create()) throw std::runtime_error("the main window cannot be created");
    dlg_->show();
    QCoreApplication::processEvents();
}

BenchWindow::~BenchWindow() {
    dlg_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BenchWindow::Click(int button_id) {
    auto* button = dlg_->Controls().Find<QPushButton>(button_id);
    if (button == nullptr) throw std::runtime_error("no such button");
    button->click();
    TurnEventLoop();
}

void BenchWindow::TurnEventLoop() {
    QCoreApplication::processEvents();
}

void BenchWindow::SetTargetIdText(const std::string& text) {
    QComboBox& box = TargetIdBox();
    // As a user would: the list Get ID dropped down is closed before the next click.
    box.hidePopup();
    box.clear();
    box.setEditText(QString::fromStdString(text));
    // Repainted now, so the next click is not charged for it.
    QCoreApplication::processEvents();
}

void BenchWindow::ShowTargetIdList() {
    TargetIdBox().showPopup();
    QCoreApplication::processEvents();
}

void BenchWindow::CloseTargetIdList() {
    QComboBox& box = TargetIdBox();
    box.hidePopup();
    // Listed afresh, as Get ID leaves it: the list must be laid out again when it drops down.
    const QString listed = box.itemText(0);
    box.clear();
    box.addItem(listed);
    QCoreApplication::processEvents();
}

QComboBox& BenchWindow::TargetIdBox() const {
    CDlgTabBase* page = dlg_->PageOfTab(0);
    auto* box = page->Controls().Find<QComboBox>(res::rimo_ids::kTargetIdBox);
    if (box == nullptr) throw std::runtime_error("no target-ID box");
    return *box;
}

}  // namespace korvel::bench
