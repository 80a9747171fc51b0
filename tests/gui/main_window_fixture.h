#ifndef KORVEL_TESTS_GUI_MAIN_WINDOW_FIXTURE_H
#define KORVEL_TESTS_GUI_MAIN_WINDOW_FIXTURE_H

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <memory>
#include <string>

#include "app/korvel_ctrl_dlg.h"
#include "pages/dlg_tab_rimo.h"
#include "tests/gui/recording_message_box.h"

// The main window built and shown offscreen, its messages recorded instead of shown. After each
// test no top-level window may be left behind.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void Click(int button_id);
    CDlgTabRimo& Rimo() const;
    template <class T>
    T* RimoControl(int id) const {
        return Rimo().Controls().Find<T>(id);
    }
    // A choice the user makes in a combo box.
    static void Choose(QComboBox& box, int index);
    static QStringList Items(const QComboBox& box);

    // The texts of the messages shown so far.
    std::vector<std::string> MessageTexts() const;
    // Expects exactly one message: text, the application's caption, OK only, no icon.
    void ExpectOnlyMessage(const std::string& text) const;

    std::unique_ptr<CKorvelCtrlDlg> dlg;
    korvel::ui::RecordingMessageBox* messages = nullptr;
};

// Top-level windows still open.
QStringList OpenTopLevelWindows();

#endif
