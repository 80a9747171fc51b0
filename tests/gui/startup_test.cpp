/*
 * Checks how the main window stands right after it is created: tabs, pages, geometry, buttons,
 * icon and starting values. Further tests then click tabs, leave through Exit and Escape, press
 * Enter and ask for a tool tip. They share the shape of the fixture's window, dlg, which is
 * already on screen when a test begins. The last test builds a window of its own on the fake
 * library, because it takes the tabs away and never shows the window.
 */
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>

#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "tests/fake/fake_library.h"
#include "tests/gui/main_window_fixture.h"
#include "ui/tab_control.h"

namespace {

namespace main_ids = korvel::res::main_ids;
namespace rimo_ids = korvel::res::rimo_ids;

using StartupTest = MainWindowTest;

TEST_F(StartupTest, FourTabsWithRimoSelectedAndOnlyItsPageShown) {
    korvel::ui::TabControl* tabs = dlg->TabCtrl();
    // Stops here on a wrong count, since the lines below index tabs 0 to 3.
    ASSERT_EQ(tabs->GetItemCount(), 4);
    const QStringList titles = {"Korvel Rimo", "Korvel Selk", "Korvel Tarn", "Korvel Ulvo"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tabs->Bar()->tabText(i), titles[i]);
    EXPECT_EQ(tabs->GetCurSel(), 0);
    EXPECT_TRUE(dlg->PageOfTab(0)->isVisible());
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(dlg->PageOfTab(i)->isVisible()) << i;
}

TEST_F(StartupTest, EveryPageRanInitControls) {
    // Indicators the model shows: Rimo and Selk REF and VIDEO, Tarn VIDEO, Ulvo REF.
    const bool ref_shown[] = {true, true, false, true};
    // Both tables are indexed by tab, in the order Rimo, Selk, Tarn, Ulvo.
    const bool video_shown[] = {true, true, true, false};
    for (int tab = 0; tab < 4; ++tab) {
        CDlgTabBase* page = dlg->PageOfTab(tab);
        EXPECT_EQ(page->ref_indicator->text(), QStringLiteral("REF"));
        EXPECT_EQ(page->video_indicator->text(), QStringLiteral("VIDEO"));
        EXPECT_EQ(page->audio_indicator->text(), QStringLiteral("AUDIO"));
        EXPECT_EQ(page->pll_indicator->text(), QStringLiteral("PLL"));
        // isHidden reads the indicator's own flag. isVisible would be false for everything on the
        // three pages behind the selected one, whatever their indicators were set to.
        EXPECT_EQ(page->ref_indicator->isHidden(), !ref_shown[tab]) << tab;
        EXPECT_EQ(page->video_indicator->isHidden(), !video_shown[tab]) << tab;
        EXPECT_TRUE(page->audio_indicator->isHidden());
        EXPECT_TRUE(page->pll_indicator->isHidden());
        for (korvel::ui::ColorRef color :
             {page->ref_color, page->video_color, page->audio_color, page->pll_color}) {
            EXPECT_EQ(color, CDlgTabBase::kUnlitColor);
        }
    }
}

TEST_F(StartupTest, PagesSitAt20By40AndAre30By50SmallerThanTheTabControl) {
    const QSize tab_client = dlg->TabCtrl()->GetClientRect().size();
    // The size comes from the tab control, but the position counts from the dialog, which is the
    // pages' parent. A client area of 400 by 500 pixels gives a page of 370 by 450 at (20, 40).
    const QRect expected(20, 40, tab_client.width() - 30, tab_client.height() - 50);
    for (int tab = 0; tab < 4; ++tab) {
        EXPECT_EQ(dlg->PageOfTab(tab)->parentWidget(), dlg.get());
        EXPECT_EQ(dlg->PageOfTab(tab)->geometry(), expected) << tab;
    }
    // The tab control itself stands where the template puts it.
    const korvel::ui::DialogUnits& units = dlg->Units();
    // The template measures in dialog units, so the expected pixels follow from the dialog's own
    // units and not from fixed numbers that would change with the font.
    EXPECT_EQ(dlg->TabCtrl()->geometry(), units.ToPixels(7, 7, 296, 392));
}

TEST_F(StartupTest, WindowFromTemplate102) {
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Korvel"));
    const korvel::ui::DialogUnits& units = dlg->Units();
    EXPECT_EQ(dlg->size(), QSize(units.ToPixelsX(310), units.ToPixelsY(420)));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(dlg->minimumSize(), dlg->maximumSize());
    const Qt::WindowFlags flags = dlg->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // The buttons in template order, Exit fifth, placed at the right end.
    const std::pair<int, const char*> buttons[] = {
        {main_ids::kRead, "Read"},       {main_ids::kApply, "Apply"}, {main_ids::kStatus, "Status"},
        {main_ids::kVersion, "Version"}, {main_ids::kExit, "Exit"},   {main_ids::kSetId, "Set ID"},
        {main_ids::kGetId, "Get ID"}};
    for (const auto& [id, text] : buttons) {
        auto* button = dlg->Controls().Find<QPushButton>(id);
        // A missing button ends the test here, before the pointer is used.
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->text(), QString::fromLatin1(text));
        // The Enter test below relies on this: with no default button, the Return key has nothing
        // to press.
        EXPECT_FALSE(button->isDefault());
    }
    EXPECT_EQ(dlg->Controls().Find<QPushButton>(main_ids::kExit)->x(), units.ToPixelsX(267));
    // focusWidget remembers the focused child even while the window is not active, so this does
    // not depend on the window manager.
    EXPECT_EQ(dlg->focusWidget(), dlg->Controls().Find<QPushButton>(main_ids::kRead));
}

TEST_F(StartupTest, ProgramIconInEverySize) {
    const QList<QSize> sizes = dlg->windowIcon().availableSizes();
    for (int size : {16, 24, 32, 48, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    }
    // Equal cache keys mean that both icons share the same data; the pictures themselves are not
    // compared.
    EXPECT_EQ(dlg->OnQueryDragIcon().cacheKey(), dlg->windowIcon().cacheKey());
}

TEST_F(StartupTest, PagesCarryTheirClassNames) {
    const QMetaObject* meta = Rimo().metaObject();
    // The name comes from the class's own meta object. A page class without Q_OBJECT would report
    // the name of its base class here.
    EXPECT_STREQ(meta->className(), "CDlgTabRimo");
    EXPECT_STREQ(meta->superClass()->className(), "CDlgTabBase");
}

TEST_F(StartupTest, RimoPageStartsWithFirstItemsFirstPresetAndHdCaptions) {
    // Walks the ids from the first box to the last, so it relies on their being consecutive.
    for (int id = rimo_ids::kVideoInputMode; id <= rimo_ids::kRetimingEnable; ++id) {
        EXPECT_EQ(RimoControl<QComboBox>(id)->currentIndex(), 0) << id;
    }
    EXPECT_TRUE(RimoControl<QRadioButton>(rimo_ids::kPreset1)->isChecked());
    EXPECT_EQ(RimoControl<QLabel>(rimo_ids::kSetupCaption)->text(),
              QStringLiteral("Peak correction"));
    EXPECT_EQ(RimoControl<QLabel>(rimo_ids::kComponentCaption)->text(),
              QStringLiteral("60Hz Retiming mode"));
    EXPECT_EQ(RimoControl<QSpinBox>(rimo_ids::kHPositionEdit)->text(), QStringLiteral("0"));
    // The limits are those of a signed byte, the form in which the position is stored.
    EXPECT_EQ(RimoControl<QSpinBox>(rimo_ids::kHPositionSpin)->minimum(), -128);
    EXPECT_EQ(RimoControl<QSpinBox>(rimo_ids::kHPositionSpin)->maximum(), 127);
    EXPECT_EQ(RimoControl<QLineEdit>(rimo_ids::kPresetBox)->text(),
              QStringLiteral("Current Preset #"));
    EXPECT_EQ(RimoControl<QComboBox>(rimo_ids::kTargetIdBox)->currentText(), QString());
}

TEST_F(StartupTest, SwitchingTabsShowsExactlyThatPageAndKeepsContents) {
    QTabBar* bar = dlg->TabCtrl()->Bar();
    RimoControl<QComboBox>(rimo_ids::kTargetIdBox)->setEditText(QStringLiteral("unit-1"));
    RimoControl<QComboBox>(rimo_ids::kDisplayMode)->setCurrentIndex(2);
    // The repeated 2 clicks the tab that is already selected, which must change nothing. The round
    // ends at 0, back on the Rimo page whose contents are compared afterwards.
    for (int tab : {2, 2, 3, 1, 0}) {
        // Clicks the bar itself instead of calling OnTabSelChange, so the connection between the
        // two is tested as well.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        EXPECT_EQ(dlg->TabCtrl()->GetCurSel(), tab);
        for (int other = 0; other < 4; ++other) {
            EXPECT_EQ(dlg->PageOfTab(other)->isVisible(), other == tab) << tab << " " << other;
        }
    }
    EXPECT_EQ(RimoControl<QComboBox>(rimo_ids::kTargetIdBox)->currentText(),
              QStringLiteral("unit-1"));
    EXPECT_EQ(RimoControl<QComboBox>(rimo_ids::kDisplayMode)->currentIndex(), 2);
}

TEST_F(StartupTest, ExitAndEscapeEndTheDialogWithCancel) {
    dlg->Controls().Find<QPushButton>(main_ids::kExit)->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);

    // Exit has already left Rejected, which is 0, as the result. With -1, neither Accepted nor
    // Rejected, the second check can only pass if Escape sets it anew.
    dlg->setResult(-1);
    dlg->show();
    // The key goes to a box on the page, not to the dialog, so it has to travel up through the
    // parents to close the window.
    QTest::keyClick(RimoControl<QComboBox>(rimo_ids::kReference), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
}

TEST_F(StartupTest, EnterWithNoDefaultButtonLeavesTheWindowOpen) {
    dlg->setResult(-1);
    QTest::keyClick(RimoControl<QComboBox>(rimo_ids::kReference), Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), -1);
}

TEST_F(StartupTest, RetimingEnableBoxShowsItsTipEvenWhenInactive) {
    QWidget* box = RimoControl<QComboBox>(rimo_ids::kRetimingEnable);
    // Qt normally shows tool tips only in active windows; this attribute lifts that limit.
    EXPECT_TRUE(dlg->testAttribute(Qt::WA_AlwaysShowToolTips));
    const QPoint centre = box->rect().center();
    QHelpEvent hover(QEvent::ToolTip, centre, box->mapToGlobal(centre));
    // Sending the event directly spares the wait for a resting pointer, and it is handled before
    // the call returns, so the tip can be checked at once.
    QApplication::sendEvent(box, &hover);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("enable \"refer 60Hz Retiming mode\""));
}

TEST(StartupWithoutTabs, EveryButtonDoesNothing) {
    // Also shows the window goes away cleanly when never shown.
    korvel::fake::FakeLibrary::Instance().Reset();
    // Gives the library units to find, so an empty list of calls below means that the buttons
    // never asked and not that there was nothing to answer.
    korvel::fake::FakeLibrary::Instance().units.resize(2);
    korvel::fake::FakeLibrary::Instance().units[1].model_type = 1;
    auto recording = std::make_unique<korvel::ui::RecordingMessageBox>();
    // Taken before the move, because the dialog owns the box afterwards; the pointer is good as
    // long as dlg lives.
    korvel::ui::RecordingMessageBox* messages = recording.get();
    CKorvelCtrlDlg dlg(nullptr, std::move(recording));
    ASSERT_TRUE(dlg.Create());
    dlg.TabCtrl()->DeleteAllItems();
    dlg.OnTabSelChange();
    // The window is not shown, so isVisible would be false for every page; isHidden tells whether
    // the page itself is hidden.
    for (int tab = 0; tab < 4; ++tab) EXPECT_TRUE(dlg.PageOfTab(tab)->isHidden());
    auto* rimo = static_cast<CDlgTabRimo*>(dlg.PageOfTab(0));
    // Makes buttons and member differ: reading the selection would change preset_sel from 0 to 2,
    // which the last check would notice.
    rimo->Controls().Find<QRadioButton>(rimo_ids::kPreset3)->setChecked(true);
    for (int id : {main_ids::kRead, main_ids::kApply, main_ids::kStatus, main_ids::kVersion,
                   main_ids::kSetId, main_ids::kGetId}) {
        dlg.Controls().Find<QPushButton>(id)->click();
    }
    EXPECT_TRUE(messages->Shown().empty());
    EXPECT_TRUE(korvel::fake::FakeLibrary::Instance().calls.empty());
    // Not even the preset selection was asked for: the member still holds the first preset.
    EXPECT_EQ(rimo->preset_sel, 0);
}

}  // namespace
