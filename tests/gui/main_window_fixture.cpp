/*
 * Builds a real main window for each test, gives it a message box that records, and checks
 * afterwards that no top-level window is left. The window takes ownership of the recorder while
 * the fixture keeps a plain pointer to it for the message checks, so that pointer is good only as
 * long as the window.
 */
#include "tests/gui/main_window_fixture.h"

#include <QApplication>
#include <QTest>
#include <QToolTip>

// Qt lists hidden top-level widgets too, so a window counts here until it is destroyed.
QStringList OpenTopLevelWindows() {
    QStringList open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        open << QString::fromLatin1(widget->metaObject()->className());
    }
    return open;
}

void MainWindowTest::SetUp() {
    auto recording = std::make_unique<korvel::ui::RecordingMessageBox>();
    // Taken before the move below, which empties the unique_ptr.
    messages = recording.get();
    dlg = std::make_unique<CKorvelCtrlDlg>(nullptr, std::move(recording));
    ASSERT_TRUE(dlg->Create());
    dlg->show();
}

void MainWindowTest::TearDown() {
    dlg.reset();
    QToolTip::hideText();
    // Deferred deletions are asked for by name, because processEvents alone does not carry them
    // out when no event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // hideText() only starts the tip's hide timer, and whether anything closes it sooner
    // depends on the platform's window activation: a tip still up gets that long to go.
    EXPECT_TRUE(QTest::qWaitFor([] { return OpenTopLevelWindows().isEmpty(); }))
        << OpenTopLevelWindows().join(", ").toStdString();
}

void MainWindowTest::Click(int button_id) {
    auto* button = dlg->Controls().Find<QPushButton>(button_id);
    // Ends only this helper; the calling test goes on.
    ASSERT_NE(button, nullptr);
    button->click();
}

CDlgTabRimo& MainWindowTest::Rimo() const {
    // The cast is unchecked and relies on tab 0 holding the Rimo page.
    return *static_cast<CDlgTabRimo*>(dlg->PageOfTab(0));
}

void MainWindowTest::Choose(QComboBox& box, int index) {
    box.setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted by
    // hand once the index is in place.
    emit box.activated(index);
}

QStringList MainWindowTest::Items(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
    return items;
}

std::vector<std::string> MainWindowTest::MessageTexts() const {
    std::vector<std::string> texts;
    for (const korvel::ui::MessageBoxRequest& shown : messages->Shown()) {
        texts.push_back(shown.text.toStdString());
    }
    return texts;
}

void MainWindowTest::ExpectOnlyMessage(const std::string& text) const {
    // Has to be fatal, as front() below needs a message to be there.
    ASSERT_EQ(messages->Shown().size(), 1u) << "messages shown: " << messages->Shown().size();
    const korvel::ui::MessageBoxRequest& shown = messages->Shown().front();
    EXPECT_EQ(shown.text.toStdString(), text);
    EXPECT_EQ(shown.caption, QStringLiteral("KorvelCtrl"));
    EXPECT_EQ(shown.owner, dlg.get());
    EXPECT_EQ(shown.buttons, korvel::ui::MessageButtons::kOk);
    EXPECT_EQ(shown.icon, korvel::ui::MessageIcon::kNone);
}
