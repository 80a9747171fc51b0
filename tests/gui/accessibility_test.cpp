#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "res/control_ids.h"
#include "tests/fake/fake_library.h"
#include "tests/gui/main_window_fixture.h"
#include "ui/horizontal_spin_box.h"

namespace {

namespace main_ids = korvel::res::main_ids;
namespace rimo_ids = korvel::res::rimo_ids;
using korvel::fake::FakeLibrary;

// The window driven from the keyboard, as the only window a user has: shortcuts and the arrow
// keys between radio buttons need it to be the active one.
class KeyboardTest : public MainWindowTest {
  protected:
    // The library is one shared instance, so it is reset before the base class sets up the window;
    // units and calls from an earlier test would otherwise show up in this one.
    void SetUp() override {
        FakeLibrary::Instance().Reset();
        MainWindowTest::SetUp();
        dlg->activateWindow();
        // A fatal failure in SetUp skips the test body, so no test sends keys to a window that
        // never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    }
    static FakeLibrary& Lib() { return FakeLibrary::Instance(); }
    // Sets the current tab and then calls the change handler by hand, so that the page switch has
    // run before the test goes on.
    void Select(int tab) {
        dlg->TabCtrl()->SetCurSel(tab);
        dlg->OnTabSelChange();
    }
    QWidget* Focused() const { return QApplication::focusWidget(); }
    // Looks up the focus on each call instead of taking a widget, so a sequence of presses follows
    // the focus as a user's would. The assertion only leaves this helper; the calling test
    // continues after it.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = Focused();
        ASSERT_NE(focused, nullptr) << "nothing has the focus";
        QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
    }
    // Turns a widget back into its control ID, so focus checks compare and print IDs rather than
    // pointers.
    int RimoIdOf(const QWidget* control) const { return Rimo().Controls().IdOf(control); }
};

// What a screen reader is told a control is called: the label it is labelled by.
QString LabelledBy(QWidget* control) {
    // Asks for the interfaces that stand in the Label relation to the control and takes the name
    // of the first. A control without a label gives an empty string, which then fails the
    // comparison with its caption instead of crashing.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    const auto labels = face->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.front().first->text(QAccessible::Name);
}

// Reads one of the texts a control exposes, such as its name or description, without going through
// the label relation.
QString AccessibleText(QWidget* control, QAccessible::Text text) {
    return QAccessible::queryAccessibleInterface(control)->text(text);
}

}  // namespace

// Readable failures.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Decides which controls need a row in the caption table: lists, number boxes and line edits that
// can be typed in. A read-only line edit is left out because the user sets no value there.
bool IsValueControl(const QWidget* control) {
    const auto* edit = qobject_cast<const QLineEdit*>(control);
    return qobject_cast<const QComboBox*>(control) != nullptr ||
           qobject_cast<const QSpinBox*>(control) != nullptr ||
           (edit != nullptr && !edit->isReadOnly());
}

// One expected caption. The ID is looked up only on the page of its own tab, so the rows for
// different pages do not depend on each other's IDs.
struct Caption {
    int tab;
    int id;
    const char* text;
};

// Every value control of the four pages and the caption the user sees above it.
const std::vector<Caption>& Captions() {
    namespace selk = korvel::res::selk_ids;
    namespace tarn = korvel::res::tarn_ids;
    namespace ulvo = korvel::res::ulvo_ids;
    // Built on the first call and shared afterwards. The texts are compared exactly, so the blank
    // at the end of the output format caption counts.
    static const std::vector<Caption> captions = {
        {0, rimo_ids::kVideoInputMode, "Video Input Mode"},
        {0, rimo_ids::kAudioInputMode, "Audio Input Mode"},
        {0, rimo_ids::kSetupOrPeak, "Peak correction"},
        {0, rimo_ids::kComponentOrRetiming, "60Hz Retiming mode"},
        {0, rimo_ids::kReference, "Reference"},
        {0, rimo_ids::kAudioInputLevel, "Analog Audio Input Level"},
        {0, rimo_ids::kUpConvertMode, "Up Convert Mode"},
        {0, rimo_ids::kDisplayMode, "Display Mode"},
        {0, rimo_ids::kImageEnhance, "Image Enhance Processor"},
        {0, rimo_ids::kStreamClean, "Stream Clean Processor"},
        {0, rimo_ids::kSdi3GMapping, "3GSDI Mapping"},
        {0, rimo_ids::kRgbRangeAdjust, "RGB Input Range Adjustment"},
        {0, rimo_ids::kRetimingEnable, "60Hz Retiming enable"},
        {0, rimo_ids::kHPositionEdit, "Horizotal Position"},
        {0, rimo_ids::kTargetIdBox, "Target ID"},
        {1, selk::kReference, "Reference"},
        {1, selk::kInput, "Input"},
        {1, selk::kSdi3GMapping, "3GSDI Mapping"},
        {1, selk::kAnalogVideoSd, "Analog Video(SD)"},
        {1, selk::kSdSetupLevel, "SD Setup Level"},
        {1, selk::kComponentLevel, "Component Level"},
        {1, selk::kAudioChannel, "Audio Channel"},
        {1, selk::kAudioOutputLevel, "Analog Audio Output Level"},
        {1, selk::kOperationModeAspect, "Operation Mode / Aspect"},
        {1, selk::kTargetIdBox, "Target ID"},
        {2, tarn::kStructure3D, "3D Structure"},
        {2, tarn::kFlagDisable3D, "3D flag disable"},
        {2, tarn::kWideScreenFlagSd, "Wide screen flag(SD)"},
        {2, tarn::kProgressiveFlagSd, "Progressive flag(SD)"},
        {2, tarn::kAudioChannel, "Audio channel"},
        {2, tarn::kChannelSelect, "Channel select"},
        {2, tarn::kTargetIdBox, "Target ID"},
        {3, ulvo::kReference, "Reference"},
        {3, ulvo::kHdFormat, "HD Format"},
        {3, ulvo::kTestPattern, "Testpattern"},
        {3, ulvo::kSdSetupLevel, "SD Setup Level"},
        {3, ulvo::kLineA, "Line A"},
        {3, ulvo::kLineB, "Line B"},
        {3, ulvo::kLineC, "Line C"},
        {3, ulvo::kOutputFormat, "Output Format 1080 / 720 / SD "},
        {3, ulvo::kTestPatternEdit, "Testpattern NTSC / PAL"},
        {3, ulvo::kTargetIdBox, "Target ID"},
    };
    // A reference to the static table stays valid after the function returns.
    return captions;
}

using AccessibilityTest = MainWindowTest;

// Checks the table in both directions: first that each row's control carries its caption, then
// that each value control found on the pages has a row. A new value control therefore fails here
// until a row is added for it.
TEST_F(AccessibilityTest, EveryValueControlIsNamedByTheCaptionAboveIt) {
    std::set<const QWidget*> named;
    for (const Caption& caption : Captions()) {
        QWidget* control = dlg->PageOfTab(caption.tab)->GetDlgItem(caption.id);
        // Fatal, because the lines below use the control and a null one would crash the run.
        ASSERT_NE(control, nullptr) << caption.id;
        // Collects widgets rather than IDs, so a widget registered under two IDs is covered by a
        // row for either of them.
        named.insert(control);
        const QString expected = QString::fromUtf8(caption.text);
        EXPECT_EQ(LabelledBy(control), expected) << caption.tab << " " << caption.id;
        // Qt on Linux names a drop-down list by its selection and leaves the caption to the
        // label relation; every other control carries the caption as its name as well.
        const auto* combo = qobject_cast<QComboBox*>(control);
        // The cast gives null for anything but a drop-down list, so spin boxes and line edits go
        // on to the name check, and so do lists with an editable text.
        if (combo == nullptr || combo->isEditable()) {
            EXPECT_EQ(AccessibleText(control, QAccessible::Name), expected) << caption.id;
        }
    }
    // The table leaves out no value control of any page.
    for (int tab = 0; tab < 4; ++tab) {
        // Walks the controls each page has registered. The bound of four is written out, so a
        // fifth page would need it raised as well as its own rows.
        for (const auto& [id, control] : dlg->PageOfTab(tab)->Controls().All()) {
            if (IsValueControl(control)) {
                EXPECT_TRUE(named.count(control)) << tab << " " << id;
            }
        }
    }
}

// The video input decides what two other boxes are called. Composite is chosen first and HDMI
// second, so the test sees the captions change and change back, and the label relation has to
// deliver the new text each time.
TEST_F(AccessibilityTest, RelabelledRimoCaptionsNameTheirBoxes) {
    auto* video = RimoControl<QComboBox>(rimo_ids::kVideoInputMode);
    auto* setup = RimoControl<QWidget>(rimo_ids::kSetupOrPeak);
    auto* component = RimoControl<QWidget>(rimo_ids::kComponentOrRetiming);
    Choose(*video, video->findText(QStringLiteral("Composite")));
    EXPECT_EQ(LabelledBy(setup), QStringLiteral("SD Setup Level"));
    EXPECT_EQ(LabelledBy(component), QStringLiteral("Component Level"));
    Choose(*video, video->findText(QStringLiteral("HDMI")));
    EXPECT_EQ(LabelledBy(setup), QStringLiteral("Peak correction"));
    EXPECT_EQ(LabelledBy(component), QStringLiteral("60Hz Retiming mode"));
}

// The parameter is the tab index, which the test also uses as the fake unit's model type.
class IndicatorTest : public KeyboardTest, public ::testing::WithParamInterface<int> {};

TEST_P(IndicatorTest, DescriptionSaysWhatStatusColoured) {
    const int tab = GetParam();
    Select(tab);
    CDlgTabBase& page = *dlg->PageOfTab(tab);
    // Unlit until a Status says otherwise, and said so.
    EXPECT_EQ(AccessibleText(page.ref_indicator, QAccessible::Description), QStringLiteral("off"));
    EXPECT_EQ(AccessibleText(page.video_indicator, QAccessible::Description),
              QStringLiteral("off"));
    Lib().units = {korvel::fake::FakeUnit{}};
    Lib().units[0].model_type = tab;
    for (const auto& [word, ref, video] :
         {std::tuple{0x1u, "on", "off"}, std::tuple{0x2u, "off", "on"}}) {
        Lib().units[0].status_word = word;
        Click(main_ids::kStatus);
        EXPECT_EQ(AccessibleText(page.ref_indicator, QAccessible::Description),
                  QString::fromLatin1(ref));
        EXPECT_EQ(AccessibleText(page.video_indicator, QAccessible::Description),
                  QString::fromLatin1(video));
    }
    // The words come beside the colours and texts, not instead of them.
    EXPECT_EQ(page.ref_color, CDlgTabBase::kUnlitColor);
    EXPECT_EQ(page.video_color, CDlgTabBase::kLitColor);
    EXPECT_EQ(page.ref_indicator->text(), QStringLiteral("REF"));
    EXPECT_EQ(AccessibleText(page.ref_indicator, QAccessible::Name), QStringLiteral("REF"));
    EXPECT_TRUE(messages->Shown().empty());
}

// One run for each of the four tabs.
INSTANTIATE_TEST_SUITE_P(EveryPage, IndicatorTest, ::testing::Values(0, 1, 2, 3));

// A command button and the exact text the fake library records for the last call of its command.
struct EnterCase {
    const char* name;
    int button;
    // The last library call the command makes.
    const char* last_call;
};

// GoogleTest finds this overload through the parameter's namespace, so it has to stay beside the
// type. Failures then print the case name instead of raw bytes.
void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the keyboard set-up with the button cases.
class EnterOnButtonTest : public KeyboardTest, public ::testing::WithParamInterface<EnterCase> {};

// The unit already carries the ID typed in the box, so commands that connect by Target ID find it,
// and Set ID is expected to reach its write without an answer being queued for a question.
TEST_P(EnterOnButtonTest, RunsTheFocusedButtonsCommandAndKeepsTheWindow) {
    Lib().units = {korvel::fake::FakeUnit{}};
    Lib().units[0].target_id = "NEW";
    RimoControl<QComboBox>(rimo_ids::kTargetIdBox)->setEditText(QStringLiteral("NEW"));
    // Focus is set directly, so the case depends on the button's reaction to Return and not on the
    // tab order.
    dlg->Controls().Find<QPushButton>(GetParam().button)->setFocus();
    Press(Qt::Key_Return);
    // Fatal, because taking the last element of an empty list is undefined.
    ASSERT_FALSE(Lib().calls.empty());
    EXPECT_EQ(Lib().calls.back(), GetParam().last_call);
    // The key must run the button's command and not also close the dialog.
    EXPECT_TRUE(dlg->isVisible());
}

// The case names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Buttons, EnterOnButtonTest,
    ::testing::Values(EnterCase{"Read", main_ids::kRead, "ReadPresetNo(#0)"},
                      EnterCase{"Apply", main_ids::kApply, "Apply(#0)"},
                      EnterCase{"Status", main_ids::kStatus, "ReadStatus(#0)"},
                      EnterCase{"Version", main_ids::kVersion, "ReadReleaseNo(#0)"},
                      EnterCase{"SetId", main_ids::kSetId, "WriteTargetID(#0,\"NEW\")"},
                      EnterCase{"GetId", main_ids::kGetId, "ReadTargetID(#0)"}),
    [](const ::testing::TestParamInfo<EnterCase>& info) { return info.param.name; });

// Uses the keypad's Enter, which Qt reports as a different key from Return. Exit ends the dialog
// as rejected and reaches the library with no call at all.
TEST_F(KeyboardTest, EnterOnExitCloses) {
    dlg->Controls().Find<QPushButton>(main_ids::kExit)->setFocus();
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_TRUE(Lib().calls.empty());
}

// Return in a text or list box must neither press a button nor close the dialog. Both Enter keys
// are sent to each value control on all four pages.
TEST_F(KeyboardTest, EnterInAnyValueControlLeavesTheWindowOpenAndTheTextTyped) {
    for (int tab = 0; tab < 4; ++tab) {
        Select(tab);
        CDlgTabBase& page = *dlg->PageOfTab(tab);
        // Set before the keys are sent, so the check after the loop shows that none of them
        // cleared or replaced the typed text.
        page.target_id_box->setEditText(QStringLiteral("cam-7"));
        for (const auto& [id, control] : page.Controls().All()) {
            if (!IsValueControl(control)) continue;
            control->setFocus();
            // Sent to the control itself and not through Press, so the key reaches the intended
            // control even if the focus went elsewhere.
            QTest::keyClick(control, Qt::Key_Return);
            QTest::keyClick(control, Qt::Key_Enter, Qt::KeypadModifier);
            // Fatal, since further keys mean nothing once the window has closed.
            ASSERT_TRUE(dlg->isVisible()) << tab << " " << id;
        }
        EXPECT_EQ(page.target_id_box->currentText(), QStringLiteral("cam-7"));
    }
    // Checked once at the end, so it covers the presses on all the pages together.
    EXPECT_TRUE(Lib().calls.empty());
}

// A key combination with the tab it starts from and the tab it should lead to, both counted from
// 0.
struct TabKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int from;
    int to;
};

// Prints the case by its name in failure messages.
void PrintTo(const TabKeyCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the keyboard set-up with the tab-switching keys.
class TabKeyTest : public KeyboardTest, public ::testing::WithParamInterface<TabKeyCase> {};

// Repeats the key with the focus in two kinds of control, because a control that handles the key
// itself could keep it from the window.
TEST_P(TabKeyTest, SwitchesTabsWhereverTheFocusIs) {
    const TabKeyCase& c = GetParam();
    Select(c.from);
    // Both a list and a number box, which takes PgUp and PgDn for itself, hold the focus.
    for (QWidget* focus : {static_cast<QWidget*>(dlg->PageOfTab(c.from)->target_id_box),
                           static_cast<QWidget*>(Rimo().h_position_spin)}) {
        // Goes back to the starting tab in each round, because the previous round's key has moved
        // on to another.
        Select(c.from);
        // The number box is on the Rimo page, tab 0, so cases that start elsewhere, such as the
        // wrap from tab 3 to 0, run only with the Target ID list.
        if (!focus->isVisible()) continue;
        focus->setFocus();
        // Remembered so that the check at the end of the round can tell whether the key also
        // stepped the number.
        const int position = Rimo().h_position_spin->value();
        Press(c.key, c.modifiers);
        EXPECT_EQ(dlg->TabCtrl()->GetCurSel(), c.to);
        for (int tab = 0; tab < 4; ++tab) {
            // Exactly one page may be visible, so a page left showing behind the new one fails
            // too.
            EXPECT_EQ(dlg->PageOfTab(tab)->isVisible(), tab == c.to) << tab;
        }
        EXPECT_EQ(Rimo().h_position_spin->value(), position);
    }
}

// Covers a plain step and a wrap at each end: forward from 3 to 0, backward from 0 to 3. Qt
// reports Shift+Tab as Key_Backtab, which is why the backward cases name that key.
INSTANTIATE_TEST_SUITE_P(
    Keys, TabKeyTest,
    ::testing::Values(TabKeyCase{"CtrlTab", Qt::Key_Tab, Qt::ControlModifier, 0, 1},
                      TabKeyCase{"CtrlTabWraps", Qt::Key_Tab, Qt::ControlModifier, 3, 0},
                      TabKeyCase{"CtrlShiftTab", Qt::Key_Backtab,
                                 Qt::ControlModifier | Qt::ShiftModifier, 2, 1},
                      TabKeyCase{"CtrlShiftTabWraps", Qt::Key_Backtab,
                                 Qt::ControlModifier | Qt::ShiftModifier, 0, 3},
                      TabKeyCase{"CtrlPgDn", Qt::Key_PageDown, Qt::ControlModifier, 0, 1},
                      TabKeyCase{"CtrlPgUp", Qt::Key_PageUp, Qt::ControlModifier, 0, 3}),
    [](const ::testing::TestParamInfo<TabKeyCase>& info) { return info.param.name; });

// A group of radio buttons is a single stop, at whichever button is checked. With the second
// preset checked, only that one appears in the expected order, between the mapping list and the
// range adjustment.
TEST_F(KeyboardTest, TabReachesTheCheckedPresetInItsPlaceAndKeepsTheRestOfTheOrder) {
    RimoControl<QRadioButton>(rimo_ids::kPreset2)->setChecked(true);
    RimoControl<QWidget>(rimo_ids::kVideoInputMode)->setFocus();
    const std::vector<int> order = {
        rimo_ids::kVideoInputMode,      rimo_ids::kAudioInputMode, rimo_ids::kSetupOrPeak,
        rimo_ids::kComponentOrRetiming, rimo_ids::kReference,      rimo_ids::kAudioInputLevel,
        rimo_ids::kUpConvertMode,       rimo_ids::kDisplayMode,    rimo_ids::kImageEnhance,
        rimo_ids::kStreamClean,         rimo_ids::kSdi3GMapping,   rimo_ids::kPreset2,
        rimo_ids::kRgbRangeAdjust,      rimo_ids::kRetimingEnable, rimo_ids::kHPositionEdit,
        rimo_ids::kPresetBox,           rimo_ids::kTargetIdBox};
    std::vector<int> forward;
    // Notes the focus before each Tab, so the first entry is the starting box and the place
    // reached by the last press is not looked at.
    for (size_t i = 0; i < order.size(); ++i) {
        forward.push_back(RimoIdOf(Focused()));
        Press(Qt::Key_Tab);
    }
    // Comparing the whole list shows the complete order in a failure, not just the first wrong
    // stop.
    EXPECT_EQ(forward, order);
    // Backwards from the box after the presets lands on the checked one again.
    RimoControl<QWidget>(rimo_ids::kRgbRangeAdjust)->setFocus();
    // Qt pairs Backtab with the Shift modifier, as a real Shift+Tab would.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(RimoIdOf(Focused()), rimo_ids::kPreset2);
}

// Walks from the first preset to the third and back by one. The selection index counts from 0, so
// the third preset is 2 and the second is 1.
TEST_F(KeyboardTest, ArrowKeysMoveBetweenThePresetsAndPickThem) {
    RimoControl<QWidget>(rimo_ids::kSdi3GMapping)->setFocus();
    Press(Qt::Key_Tab);
    // The steps below count from the first preset, so a different starting point ends the test
    // here.
    ASSERT_EQ(RimoIdOf(Focused()), rimo_ids::kPreset1);
    Press(Qt::Key_Right);
    EXPECT_EQ(RimoIdOf(Focused()), rimo_ids::kPreset2);
    Press(Qt::Key_Right);
    EXPECT_EQ(RimoIdOf(Focused()), rimo_ids::kPreset3);
    // The arrows must pick a preset as well as move the focus, so the page's own selection is
    // checked too.
    EXPECT_EQ(Rimo().GetPresetSelection(), 2);
    Press(Qt::Key_Left);
    EXPECT_EQ(Rimo().GetPresetSelection(), 1);
    // The group is still one stop: Tab leaves it for the next box.
    Press(Qt::Key_Tab);
    EXPECT_EQ(RimoIdOf(Focused()), rimo_ids::kRgbRangeAdjust);
}

// Checks the look of the position box first, then its stepping by keys, by mouse and at its upper
// limit.
TEST_F(KeyboardTest, PositionArrowsPointLeftAndRightAndStepByOne) {
    auto* spin = qobject_cast<korvel::ui::HorizontalSpinBox*>(Rimo().h_position_spin);
    // The cast gives null if the page holds a plain spin box, and everything below needs the
    // special one.
    ASSERT_NE(spin, nullptr);
    // The built-in up and down buttons must be off, or they would stand beside the two arrows.
    EXPECT_EQ(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
    const QRect left = spin->LeftArrow()->geometry();
    const QRect right = spin->RightArrow()->geometry();
    EXPECT_EQ(spin->LeftArrow()->arrowType(), Qt::LeftArrow);
    EXPECT_EQ(spin->RightArrow()->arrowType(), Qt::RightArrow);
    // Side by side on one row, at the number box's right edge.
    EXPECT_EQ(left.top(), right.top());
    // QRect's right() is the last column inside the rectangle, so touching neighbours differ by
    // one. An arrow starting at column 60 with width 10 ends at 69, and the next one starts at 70.
    EXPECT_EQ(left.right() + 1, right.left());
    // Allows a few pixels for a frame: in a box 60 wide, whose last column is 59, the arrow must
    // reach at least column 56.
    EXPECT_GE(right.right(), spin->width() - 4);
    EXPECT_TRUE(spin->LeftArrow()->isVisible());

    spin->setValue(5);
    // Press sends keys to the focused widget, so the box needs the focus first.
    spin->setFocus();
    Press(Qt::Key_Left);
    // The value runs 5, 4 after Left, 6 after Right twice, then 5 and 6 again through the two
    // arrow buttons.
    EXPECT_EQ(spin->value(), 4);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    EXPECT_EQ(spin->value(), 6);
    QTest::mouseClick(spin->LeftArrow(), Qt::LeftButton);
    EXPECT_EQ(spin->value(), 5);
    QTest::mouseClick(spin->RightArrow(), Qt::LeftButton);
    EXPECT_EQ(spin->value(), 6);
    // At 127 the right arrow has no effect: the value neither grows nor wraps round to the low
    // end.
    spin->setValue(127);
    QTest::mouseClick(spin->RightArrow(), Qt::LeftButton);
    EXPECT_EQ(spin->value(), 127);
    // The number box on the Ulvo page keeps its arrows one above the other.
    EXPECT_EQ(qobject_cast<korvel::ui::HorizontalSpinBox*>(
                  dlg->PageOfTab(3)->GetDlgItem(korvel::res::ulvo_ids::kTestPatternSpin)),
              nullptr);
}

}  // namespace
