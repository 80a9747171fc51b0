/*
 * Exercises the dialog toolkit against live Qt widgets: dialog units turned into pixels, combo and
 * spin boxes, Enter in a dialog, exchange between members and controls, and a modal message box.
 * Dialogs are described by constexpr templates in dialog units, and Create builds widgets from
 * them, which the tests then look up by control id. Expected geometry is worked out through
 * DialogUnits from the dialog's own font, so those checks don't depend on which font the machine
 * supplies. Tests about painting run the event loop before they judge, and the message box is
 * driven from a timer because Show blocks until it is answered.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <array>
#include <memory>
#include <ostream>
#include <set>
#include <string_view>

#include "tests/gui/main_window_fixture.h"
#include "ui/child_dialog.h"
#include "ui/combo_box.h"
#include "ui/dialog.h"
#include "ui/dialog_units.h"
#include "ui/horizontal_spin_box.h"
#include "ui/qt_message_box.h"
#include "ui/spin_position.h"

namespace {

// One conversion: the font's base width and height in pixels, a rectangle in dialog units, and the
// pixels it must become. A horizontal unit is a quarter of base_x and a vertical one an eighth of
// base_y.
struct UnitCase {
    int base_x;
    int base_y;
    QRect dlu;
    QRect pixels;
};

class DialogUnitsTest : public ::testing::TestWithParam<UnitCase> {};

// Position and size are scaled separately, each rounded by itself. With a 6 x 13 base, 296 units
// of width give 296 * 6 / 4 = 444 and 392 of height give 392 * 13 / 8 = 637.
TEST_P(DialogUnitsTest, ScalesByTheFontsAverageWidthAndHeight) {
    const UnitCase& c = GetParam();
    const korvel::ui::DialogUnits units(c.base_x, c.base_y);
    EXPECT_EQ(units.ToPixels(c.dlu.x(), c.dlu.y(), c.dlu.width(), c.dlu.height()), c.pixels);
}

// In the second case y is 401 * 13 / 8 = 651.625, so 652, and the height is 14 * 13 / 8 = 22.75,
// so 23. In the last, the width 310 * 7 / 4 = 542.5 rounds up to 543, which truncation would miss.
INSTANTIATE_TEST_SUITE_P(Fonts, DialogUnitsTest,
                         ::testing::Values(
                             // The shell dialog font at 96 dpi: 6 x 13.
                             UnitCase{6, 13, QRect(7, 7, 296, 392), QRect(11, 11, 444, 637)},
                             // Halves round away from zero: 7 * 6 / 4 = 10.5.
                             UnitCase{6, 13, QRect(7, 401, 36, 14), QRect(11, 652, 54, 23)},
                             UnitCase{7, 16, QRect(0, 0, 310, 420), QRect(0, 0, 543, 840)}));

TEST(DialogUnitsFromFont, UseTheLettersAverageWidthAndTheLineHeight) {
    const QFont font = korvel::ui::DialogFont("MS Shell Dlg", 8);
    const QFontMetrics metrics(font);
    const korvel::ui::DialogUnits units(font);
    // The 52 letters are measured as one string and then averaged, so the width covers both cases
    // of the alphabet rather than a single sample letter.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Half a pixel of tolerance leaves room for base_x being rounded to a whole pixel, while
    // base_y must match exactly.
    EXPECT_NEAR(units.base_x(), letters / 52.0, 0.5);
    EXPECT_EQ(units.base_y(), metrics.height());
}

TEST(SortedComboBox, PutsEachItemAtItsCaseInsensitivePlace) {
    korvel::ui::ComboBox sorted(true);
    // The order of adding matters: "Bravo" goes in before "bravo". The two compare equal without
    // case, so the later one must land after the earlier one. A case-sensitive sort would instead
    // put both capitalised words first.
    for (const char* text : {"delta", "Bravo", "alpha", "Charlie", "bravo"}) {
        sorted.AddString(QString::fromLatin1(text));
    }
    const QStringList expected = {"alpha", "Bravo", "bravo", "Charlie", "delta"};
    QStringList items;
    for (int i = 0; i < sorted.count(); ++i) items << sorted.itemText(i);
    EXPECT_EQ(items, expected);
}

TEST(EditableComboBox, AddingKeepsTheEditTextAndSelectsNothing) {
    korvel::ui::ComboBox box(false);
    box.setEditable(true);
    // Text is typed before the first item exists because a plain QComboBox selects the first item
    // added to an empty box, which would replace the edit text. AddString has to leave both the
    // text and the index -1 alone.
    box.setEditText(QStringLiteral("typed"));
    box.AddString(QStringLiteral("first"));
    box.AddString(QStringLiteral("second"));
    EXPECT_EQ(box.currentText(), QStringLiteral("typed"));
    EXPECT_EQ(box.currentIndex(), -1);
    // Unlike adding, resetting clears the typed text along with the items.
    box.ResetContent();
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.currentText(), QString());
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    // The base class filter returns false, so the event is only counted and still reaches the
    // widget, which paints as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

TEST(SpinPosition, MovesTheBoxAndReplacesAHalfTypedText) {
    QSpinBox spin;
    // The range includes negative numbers so that a lone minus sign is a possible half-typed
    // entry.
    spin.setRange(-128, 127);
    korvel::ui::SetSpinPosition(spin, -7);
    EXPECT_EQ(spin.value(), -7);
    EXPECT_EQ(spin.text(), QStringLiteral("-7"));
    // The user has cleared the field down to a sign: the value is still -7, the text is not.
    spin.findChild<QLineEdit*>()->setText(QStringLiteral("-"));
    // The same value is set again on purpose. A helper that returned early because value() is
    // already -7 would leave the lone sign in the field, so the text has to be compared too.
    korvel::ui::SetSpinPosition(spin, -7);
    EXPECT_EQ(spin.text(), QStringLiteral("-7"));
}

// The parameter picks the kind of box: true for HorizontalSpinBox, false for a plain QSpinBox.
class SpinPositionPaintTest : public ::testing::TestWithParam<bool> {};

TEST_P(SpinPositionPaintTest, LeavesABoxAlreadyShowingTheValueUnpainted) {
    // Both kinds of up-down control: arrows stacked, and arrows side by side.
    std::unique_ptr<QSpinBox> box = GetParam() ? std::make_unique<korvel::ui::HorizontalSpinBox>(22)
                                               : std::make_unique<QSpinBox>();
    // The pointer is held as QSpinBox for both kinds, so the steps below are the same, and
    // QSpinBox's virtual destructor deletes either one correctly.
    QSpinBox& spin = *box;
    spin.setRange(1, 255);
    // The value is in place before the box is shown, so the later call with 200 finds both value
    // and text already right.
    korvel::ui::SetSpinPosition(spin, 200);
    spin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
    // Whatever the first frame still owes is painted before counting starts.
    QApplication::processEvents();
    // A second pass handles events that the first pass itself posted; a leftover repaint would
    // otherwise be counted against SetSpinPosition.
    QApplication::processEvents();
    PaintCounter counter;
    spin.installEventFilter(&counter);
    // Setting the value already shown must not schedule a repaint. The events are then run,
    // because Qt delivers updates later and a count taken at once would be zero regardless.
    korvel::ui::SetSpinPosition(spin, 200);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    // A real change from 200 to 201 must paint. This shows that the counter does see the box's
    // paint events, so the zero above means something.
    korvel::ui::SetSpinPosition(spin, 201);
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpinPositionPaintTest, ::testing::Bool());

// A dialog with an edit, a default button and OK and Cancel; what Enter presses depends on
// where the focus is and on which buttons the dialog has.
constexpr int kDefaultId = 60;
constexpr int kEditId = 61;
// Places and sizes are in dialog units. The last button ends at 95 + 40 = 135 and at 25 + 14 = 39,
// inside the template's 140 x 45. Go carries the default style here, and the test then switches it
// on or off for each case.
constexpr std::array kEnterControls = {
    korvel::ui::ControlTemplate{korvel::ui::ControlKind::kEdit,
                                kEditId,
                                "",
                                {},
                                5,
                                5,
                                60,
                                14,
                                korvel::ui::kVisible | korvel::ui::kBorder | korvel::ui::kTabStop},
    korvel::ui::ControlTemplate{
        korvel::ui::ControlKind::kPushButton,
        kDefaultId,
        "Go",
        {},
        5,
        25,
        40,
        14,
        korvel::ui::kVisible | korvel::ui::kTabStop | korvel::ui::kDefPushButton},
    korvel::ui::ControlTemplate{korvel::ui::ControlKind::kPushButton,
                                korvel::ui::kIdOk,
                                "OK",
                                {},
                                50,
                                25,
                                40,
                                14,
                                korvel::ui::kVisible | korvel::ui::kTabStop},
    korvel::ui::ControlTemplate{korvel::ui::ControlKind::kPushButton,
                                korvel::ui::kIdCancel,
                                "Cancel",
                                {},
                                95,
                                25,
                                40,
                                14,
                                korvel::ui::kVisible | korvel::ui::kTabStop},
};
constexpr korvel::ui::DialogTemplate kEnterTemplate{901,
                                                    "Enter",
                                                    0,
                                                    0,
                                                    140,
                                                    45,
                                                    "MS Shell Dlg",
                                                    8,
                                                    korvel::ui::kPopup | korvel::ui::kCaption,
                                                    kEnterControls};

// One press of Enter: which control has the focus, whether Go is the default, and what must
// follow. The focus field is a control id from kEnterControls, and result is a QDialog result
// code.
struct EnterCase {
    const char* name;
    bool has_default;  // without it, the Go button is an ordinary one
    int focus;
    bool go_pressed;
    int result;  // -1 while the dialog is open
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EnterCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogEnterTest : public ::testing::TestWithParam<EnterCase> {};

TEST_P(DialogEnterTest, PressesTheFocusedButtonElseTheDefaultElseOk) {
    const EnterCase& c = GetParam();
    korvel::ui::Dialog dialog(kEnterTemplate);
    ASSERT_TRUE(dialog.Create());
    auto* go = dialog.Controls().Find<QPushButton>(kDefaultId);
    // Overrides the default style that the template gave Go, so one template serves the cases with
    // and without a default button.
    go->setDefault(c.has_default);
    bool go_pressed = false;
    QObject::connect(go, &QPushButton::clicked, [&go_pressed] { go_pressed = true; });
    // A new QDialog already reports 0, which equals QDialog::Rejected. Starting from -1 lets the
    // test tell a dialog that is still open from one that was cancelled.
    dialog.setResult(-1);
    dialog.show();
    QWidget* focus = dialog.GetDlgItem(c.focus);
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_EQ(go_pressed, c.go_pressed);
    EXPECT_EQ(dialog.result(), c.result);
    // The dialog must be closed exactly when it has a result. Pressing Go leaves it open, with -1
    // intact.
    EXPECT_EQ(dialog.isVisible(), c.result == -1);
}

// The cases walk down the order of precedence. With Cancel focused, Cancel wins although Go is the
// default, giving Rejected. In the edit, Go is pressed if it is the default; otherwise OK is,
// giving Accepted. A focused Go is pressed even when it is not the default.
INSTANTIATE_TEST_SUITE_P(
    Focus, DialogEnterTest,
    ::testing::Values(EnterCase{"InTheEditWithADefault", true, kEditId, true, -1},
                      EnterCase{"InTheEditWithOkOnly", false, kEditId, false, QDialog::Accepted},
                      EnterCase{"OnCancel", true, korvel::ui::kIdCancel, false, QDialog::Rejected},
                      EnterCase{"OnAnOrdinaryButton", false, kDefaultId, true, -1}),
    [](const ::testing::TestParamInfo<EnterCase>& info) { return info.param.name; });

// Boxes drawn narrower than their choices, as a template's boxes are in a font wider than the
// one it was drawn for: each widens to the right to show its longest choice whole.
constexpr std::array<std::string_view, 2> kLongItems = {
    "short", "a choice far longer than the box was drawn for"};
constexpr std::array<std::string_view, 2> kShortItems = {"one", "two"};
// Boxes 70 and 71 are 20 units wide with a long choice, so they must grow; 72 and 73 are 150 wide
// with short ones, so they must not. Each pair has one box of either drop-down style, and the
// tests below refer to them by these ids.
constexpr std::array kNarrowControls = {
    korvel::ui::ControlTemplate{
        korvel::ui::ControlKind::kComboBox, 70, "", kLongItems, 5, 5, 20, 40,
        korvel::ui::kVisible | korvel::ui::kDropDownList | korvel::ui::kTabStop},
    korvel::ui::ControlTemplate{
        korvel::ui::ControlKind::kComboBox, 71, "", kLongItems, 5, 25, 20, 40,
        korvel::ui::kVisible | korvel::ui::kDropDown | korvel::ui::kTabStop},
    korvel::ui::ControlTemplate{
        korvel::ui::ControlKind::kComboBox, 72, "", kShortItems, 5, 45, 150, 40,
        korvel::ui::kVisible | korvel::ui::kDropDownList | korvel::ui::kTabStop},
    korvel::ui::ControlTemplate{
        korvel::ui::ControlKind::kComboBox, 73, "", kShortItems, 5, 65, 150, 40,
        korvel::ui::kVisible | korvel::ui::kDropDown | korvel::ui::kTabStop},
};
constexpr korvel::ui::DialogTemplate kNarrowTemplate{902,
                                                     "Narrow",
                                                     0,
                                                     0,
                                                     200,
                                                     90,
                                                     "MS Shell Dlg",
                                                     8,
                                                     korvel::ui::kPopup | korvel::ui::kCaption,
                                                     kNarrowControls};

// The parameter is the control id of a narrow box in kNarrowControls.
class NarrowComboTest : public ::testing::TestWithParam<int> {};

TEST_P(NarrowComboTest, WidensToItsLongestChoiceKeepingItsPlace) {
    korvel::ui::Dialog dialog(kNarrowTemplate);
    // The dialog is never shown in this test, so the widening has to be complete by the time
    // Create returns.
    ASSERT_TRUE(dialog.Create());
    const auto* box = dialog.Controls().Find<QComboBox>(GetParam());
    ASSERT_NE(box, nullptr);
    const korvel::ui::DialogUnits units(dialog.font());
    // The left edge stays at the template's 5 units; the extra width goes to the right only.
    EXPECT_EQ(box->x(), units.ToPixelsX(5));
    EXPECT_GT(box->width(), units.ToPixelsX(20));
    // The size hint allows for the frame and arrow as well as the text, so this bound is stricter
    // than being wider than the drawn 20 units.
    EXPECT_GE(box->width(), box->sizeHint().width());
    // Measures the bare text as a lower bound that doesn't rely on the box's own size hint.
    // Passing data() without a length works because the view covers a whole string literal, which
    // ends in a null character.
    EXPECT_GE(box->width(),
              box->fontMetrics().horizontalAdvance(QString::fromUtf8(kLongItems[1].data())));
}

INSTANTIATE_TEST_SUITE_P(Styles, NarrowComboTest, ::testing::Values(70, 71), [](const auto& info) {
    return std::string(info.param == 70 ? "DropDownList" : "DropDown");
});

// Notes which of the widgets it watches have been painted.
class PaintWatcher : public QObject {
  public:
    // Returning false lets the event go on to the widget, so watching doesn't stop it from
    // painting.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted.insert(watched);
        return false;
    }
    // Being a set, it holds a widget once however often it repaints, so its size is the number of
    // different widgets painted so far.
    std::set<QObject*> painted;
};

// A box wider than its choices keeps the width it was drawn with, once its events have run.
TEST(NarrowComboTest, WideBoxesKeepTheirWidth) {
    // TEST borrows only the suite's name here. It runs on the plain GoogleTest fixture, without a
    // parameter, so GetParam can't be used.
    korvel::ui::Dialog dialog(kNarrowTemplate);
    ASSERT_TRUE(dialog.Create());
    PaintWatcher watcher;
    const std::array<int, 2> wide_boxes = {72, 73};
    for (int id : wide_boxes) {
        auto* box = dialog.Controls().Find<QComboBox>(id);
        ASSERT_NE(box, nullptr);
        // The filter goes in before the dialog is shown, so that the first paint can't be missed.
        box->installEventFilter(&watcher);
    }
    dialog.show();
    // Runs the event loop until both boxes have painted, or fails on timeout. Waiting for real
    // paints gives late layout work its chance to change the widths before they are measured.
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.painted.size() == wide_boxes.size(); }));
    // And whatever the painting posted, such as a layout request.
    QCoreApplication::sendPostedEvents();
    const korvel::ui::DialogUnits units(dialog.font());
    for (int id : wide_boxes) {
        EXPECT_EQ(dialog.Controls().Find<QComboBox>(id)->width(), units.ToPixelsX(150)) << id;
    }
}

// A small page exercising each kind of exchange.
constexpr std::array<std::string_view, 3> kItems = {"one", "two", "three"};
// Order matters here. Radio button 20 opens a group with kGroup, 21 joins it, and the kGroup on
// check box 30 ends it. The up-down control 51 follows edit 50 directly because kAutoBuddy ties it
// to the control before it; the edit ends at 5 + 30 = 35, where the arrows begin.
constexpr std::array kControls = {
    korvel::ui::ControlTemplate{
        korvel::ui::ControlKind::kComboBox, 10, "", kItems, 5, 5, 60, 40,
        korvel::ui::kVisible | korvel::ui::kDropDownList | korvel::ui::kTabStop},
    korvel::ui::ControlTemplate{
        korvel::ui::ControlKind::kRadioButton,
        20,
        "A",
        {},
        5,
        30,
        30,
        10,
        korvel::ui::kVisible | korvel::ui::kAutoRadioButton | korvel::ui::kGroup},
    korvel::ui::ControlTemplate{korvel::ui::ControlKind::kRadioButton,
                                21,
                                "B",
                                {},
                                40,
                                30,
                                30,
                                10,
                                korvel::ui::kVisible | korvel::ui::kAutoRadioButton},
    korvel::ui::ControlTemplate{korvel::ui::ControlKind::kCheckBox,
                                30,
                                "C",
                                {},
                                5,
                                45,
                                30,
                                10,
                                korvel::ui::kVisible | korvel::ui::kAutoCheckBox |
                                    korvel::ui::kGroup | korvel::ui::kTabStop},
    korvel::ui::ControlTemplate{korvel::ui::ControlKind::kStatic,
                                40,
                                "caption",
                                {},
                                5,
                                60,
                                40,
                                8,
                                korvel::ui::kVisible | korvel::ui::kGroup},
    korvel::ui::ControlTemplate{korvel::ui::ControlKind::kEdit,
                                50,
                                "",
                                {},
                                5,
                                75,
                                30,
                                14,
                                korvel::ui::kVisible | korvel::ui::kNumber | korvel::ui::kBorder},
    korvel::ui::ControlTemplate{
        korvel::ui::ControlKind::kUpDown,
        51,
        "",
        {},
        35,
        75,
        10,
        14,
        korvel::ui::kVisible | korvel::ui::kAutoBuddy | korvel::ui::kAlignRight},
};
constexpr korvel::ui::DialogTemplate kTemplate{
    900, "", 0, 0, 120, 100, "MS Shell Dlg", 8, korvel::ui::kChild, kControls};

// A page whose members mirror its controls. Create builds the controls and loads the members into
// them; after that, UpdateData(false) loads again and UpdateData(true) saves back.
class ExchangePage : public korvel::ui::ChildDialog {
  public:
    ExchangePage() : korvel::ui::ChildDialog(kTemplate) {}
    // Starting at 1 selects the second item or button and checks the box, so a load that did
    // nothing would not pass unnoticed.
    int combo = 1;
    int radio = 1;
    int check = 1;
    QString caption = QStringLiteral("from member");
    // Null until the exchange run by Create fills it in. It points at a widget of the page, so
    // nothing here deletes it.
    QSpinBox* spin = nullptr;

  protected:
    // One body serves both directions: dx knows whether it is loading or saving, so a control
    // listed here once is handled both ways. The radio group is named by its first button, 20, and
    // its member holds a position in the group, not an id.
    void DoDataExchange(korvel::ui::DataExchange& dx) override {
        dx.ComboIndex(10, combo);
        dx.RadioIndex(20, radio);
        dx.Check(30, check);
        dx.Text(40, caption);
        dx.Control(51, spin);
    }
};

class DataExchangeTest : public ::testing::Test {
  protected:
    // A failed assertion here makes GoogleTest skip the test body, so the tests can use the
    // controls without checking again that they exist.
    void SetUp() override { ASSERT_TRUE(page.Create(nullptr)); }
    // Dereferences the result of Find unchecked, so it may be called only after Create has
    // succeeded.
    QComboBox& Combo() { return *page.Controls().Find<QComboBox>(10); }
    // GoogleTest builds a new fixture for each test, so changes to the members or controls don't
    // carry over to the next one.
    ExchangePage page;
};

TEST_F(DataExchangeTest, CreationLoadsTheMembersIntoTheControls) {
    EXPECT_FALSE(page.isVisible());
    EXPECT_EQ(Combo().currentIndex(), 1);
    // The member is 1, which counts from zero within the group, so it stands for button 21.
    EXPECT_TRUE(page.Controls().Find<QRadioButton>(21)->isChecked());
    EXPECT_TRUE(page.Controls().Find<QCheckBox>(30)->isChecked());
    EXPECT_EQ(page.Controls().Find<QLabel>(40)->text(), QStringLiteral("from member"));
    // The edit and its up-down control are one spin box, found by either id.
    EXPECT_EQ(page.spin, page.Controls().Find<QSpinBox>(50));
}

TEST_F(DataExchangeTest, SavingTakesTheControlsValues) {
    // The controls are moved away from the loaded 1, 1 and 1, and the members keep those values
    // until UpdateData(true) copies the new state into them.
    Combo().setCurrentIndex(2);
    page.Controls().Find<QRadioButton>(20)->setChecked(true);
    page.Controls().Find<QCheckBox>(30)->setChecked(false);
    page.UpdateData(true);
    EXPECT_EQ(page.combo, 2);
    EXPECT_EQ(page.radio, 0);
    EXPECT_EQ(page.check, 0);
}

TEST_F(DataExchangeTest, MinusOneMeansNoSelectionBothWays) {
    page.combo = -1;
    page.radio = -1;
    page.UpdateData(false);
    EXPECT_EQ(Combo().currentIndex(), -1);
    // A QButtonGroup in its default exclusive mode refuses to uncheck its checked button, so
    // merely calling setChecked(false) on B would not be enough for the load to clear the group.
    for (QAbstractButton* button : page.Controls().FindRadioGroup(20)->buttons()) {
        EXPECT_FALSE(button->isChecked());
    }
    // The members are set to 0 first, so the -1 found after saving must have come from the empty
    // controls and not from the earlier assignment.
    page.combo = 0;
    page.radio = 0;
    page.UpdateData(true);
    EXPECT_EQ(page.combo, -1);
    EXPECT_EQ(page.radio, -1);
}

TEST_F(DataExchangeTest, LoadingAnIndexPastTheEndLeavesNoSelection) {
    // The list has three items, so the valid indexes are 0 to 2, and 3 is the first one past the
    // end. Creation had selected index 1, so -1 shows that the old selection was dropped rather
    // than kept.
    page.combo = 3;
    page.UpdateData(false);
    EXPECT_EQ(Combo().currentIndex(), -1);
}

// The Qt message box: answers, caption, text and icon, closed from a timer as a user would.
struct QtBoxCase {
    korvel::ui::MessageButtons buttons;
    korvel::ui::MessageIcon icon;
    int key;
    korvel::ui::DialogAnswer expected;
};

class QtMessageBoxTest : public ::testing::TestWithParam<QtBoxCase> {};

TEST_P(QtMessageBoxTest, AnswersAsTheKeyChooses) {
    const QtBoxCase& c = GetParam();
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int button_count = 0;
    // Queued before Show, since Show doesn't return until the box is answered. The timer fires
    // inside the box's own event loop, and the locals captured by reference are still alive then.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // What the box shows is copied out while it is open, to be checked after Show has
        // returned.
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        button_count = static_cast<int>(box->buttons().size());
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        // sendEvent delivers the key straight to the box before returning, so the outcome doesn't
        // depend on whether the window system has given it the focus.
        QApplication::sendEvent(box, &press);
    });
    korvel::ui::QtMessageBox box;
    const korvel::ui::DialogAnswer answer = box.Show(korvel::ui::MessageBoxRequest{
        nullptr, QStringLiteral("Do you want to change\n <b>A</b> to B"), QStringLiteral("Korvel"),
        c.buttons, c.icon, korvel::ui::DialogAnswer::kOk});
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(caption, QStringLiteral("Korvel"));
    // Shown as plain text, line break and markup characters alike.
    EXPECT_EQ(text, QStringLiteral("Do you want to change\n <b>A</b> to B"));
    // Only kQuestion shows an icon; a request with kNone must leave the box without one.
    EXPECT_EQ(icon, c.icon == korvel::ui::MessageIcon::kQuestion ? QMessageBox::Question
                                                                 : QMessageBox::NoIcon);
    EXPECT_EQ(button_count, c.buttons == korvel::ui::MessageButtons::kOkCancel ? 2 : 1);
    // Objects released with deleteLater are destroyed only when this event is handled. Flushing it
    // first means that any window still found below was really left open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OpenTopLevelWindows().isEmpty());
}

// Escape answers Cancel when there is such a button, and Return takes OK. With OK alone, Escape
// still closes the box and the answer is kOk, since that is the only button there is.
INSTANTIATE_TEST_SUITE_P(
    Keys, QtMessageBoxTest,
    ::testing::Values(QtBoxCase{korvel::ui::MessageButtons::kOkCancel,
                                korvel::ui::MessageIcon::kQuestion, Qt::Key_Escape,
                                korvel::ui::DialogAnswer::kCancel},
                      QtBoxCase{korvel::ui::MessageButtons::kOkCancel,
                                korvel::ui::MessageIcon::kQuestion, Qt::Key_Return,
                                korvel::ui::DialogAnswer::kOk},
                      QtBoxCase{korvel::ui::MessageButtons::kOk, korvel::ui::MessageIcon::kNone,
                                Qt::Key_Escape, korvel::ui::DialogAnswer::kOk}));

}  // namespace
