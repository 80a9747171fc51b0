/*
 * Clicks the main window's command buttons against a scripted fake library and checks three
 * things: the exact calls made, the messages shown and what the page displays afterwards. A test
 * describes the connected units, optionally scripts a result code for a named call, sets the
 * controls and then clicks. Units and results must be in place before the click, because the
 * checks that follow expect the whole command to have run by then. The last group uses hooks on
 * calls and messages to sample the cursor while a command is still running.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include "res/control_ids.h"
#include "tests/fake/fake_library.h"
#include "tests/gui/main_window_fixture.h"

namespace {

namespace main_ids = korvel::res::main_ids;
namespace rimo_ids = korvel::res::rimo_ids;
using korvel::fake::FakeLibrary;
using korvel::fake::FakeUnit;
using korvel::fake::ScriptedResult;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds a fake device of the given model. Leaving out the second argument makes a device whose
// Target ID is empty.
FakeUnit Unit(int32_t model_type, std::string target_id = "") {
    FakeUnit unit;
    unit.model_type = model_type;
    unit.target_id = std::move(target_id);
    return unit;
}

// The commands on the scripted library, which records every call.
class CommandsTest : public MainWindowTest {
  protected:
    // The fake library is shared by all tests, so it is reset before the window is set up;
    // otherwise scripted results or recorded calls would carry over.
    void SetUp() override {
        Lib().Reset();
        MainWindowTest::SetUp();
    }
    static FakeLibrary& Lib() { return FakeLibrary::Instance(); }
    // This is the Rimo page's box whichever tab is selected, so it suits only tests that stay on
    // tab 0.
    QComboBox& TargetBox() const { return *RimoControl<QComboBox>(rimo_ids::kTargetIdBox); }
    // Sets the tab and runs the change handler, so that the next command works on the new page.
    void SelectTab(int tab) {
        dlg->TabCtrl()->SetCurSel(tab);
        dlg->OnTabSelChange();
    }
};

// A preset button and the full list of calls expected from Read. Button 0 stands for no button
// chosen.
struct PresetCase {
    int button;
    std::vector<std::string> calls;
};

// Joins the command set-up with the preset cases.
class ReadPresetTest : public CommandsTest, public ::testing::WithParamInterface<PresetCase> {};

// The device reports preset 2 in all cases, so the text at the end must come from the device and
// not from the button that was clicked.
TEST_P(ReadPresetTest, PresetButtonPicksTheSettingIndex) {
    Lib().units = {Unit(0)};
    Lib().units[0].preset_no = 2;
    if (GetParam().button == 0) {
        // No click can clear a radio group, so the member is set to -1 and then copied to the
        // controls.
        Rimo().preset_sel = -1;
        Rimo().UpdateData(false);
    } else {
        RimoControl<QRadioButton>(GetParam().button)->click();
    }
    Click(main_ids::kRead);
    // The whole list is compared, so an additional, missing or reordered call fails.
    EXPECT_EQ(Lib().calls, GetParam().calls);
    EXPECT_THAT(MessageTexts(), IsEmpty());
    EXPECT_EQ(RimoControl<QLineEdit>(rimo_ids::kPresetBox)->text(),
              QStringLiteral("Current Preset 2"));
}

// Each preset owns two consecutive words: preset n reads 2(n-1) and the one after it, so the third
// reads 4 and 5. With no button chosen, the selection -1 appears as the byte value 255.
INSTANTIATE_TEST_SUITE_P(
    Presets, ReadPresetTest,
    ::testing::Values(PresetCase{rimo_ids::kPreset1,
                                 {"Connect(0)", "ReadSettingEx(#0,0)", "ReadSettingEx(#0,1)",
                                  "ReadPresetNo(#0)"}},
                      PresetCase{rimo_ids::kPreset2,
                                 {"Connect(0)", "ReadSettingEx(#0,2)", "ReadSettingEx(#0,3)",
                                  "ReadPresetNo(#0)"}},
                      PresetCase{rimo_ids::kPreset3,
                                 {"Connect(0)", "ReadSettingEx(#0,4)", "ReadSettingEx(#0,5)",
                                  "ReadPresetNo(#0)"}},
                      // No button: the selection 255 goes through as the index, with no extra word.
                      PresetCase{0, {"Connect(0)", "ReadSettingEx(#0,255)", "ReadPresetNo(#0)"}}));

// Fills the two words that belong to the third preset, 4 and 5, and selects that preset. The other
// words keep their defaults, so reading the wrong pair would not give these values.
TEST_F(CommandsTest, ReadShowsTheDevicesValuesAndWhatTheyMeanForItsInput) {
    Lib().units = {Unit(0, "cam")};
    Lib().units[0].words[4] = 0x2136200;  // Composite, AES/EBU, Up 1080i, Auto, disable
    Lib().units[0].words[5] = 0xFB;       // -5
    Lib().units[0].preset_no = 3;
    RimoControl<QRadioButton>(rimo_ids::kPreset3)->click();
    // With a name in the box the command connects by Target ID instead of taking whichever device
    // is there.
    TargetBox().setEditText(QStringLiteral("cam"));
    Click(main_ids::kRead);
    EXPECT_EQ(Lib().calls.front(), "ConnectTargetID(0,\"cam\")");
    EXPECT_EQ(RimoControl<QComboBox>(rimo_ids::kVideoInputMode)->currentText(),
              QStringLiteral("Composite"));
    EXPECT_EQ(RimoControl<QComboBox>(rimo_ids::kAudioInputMode)->currentIndex(), 1);
    EXPECT_EQ(RimoControl<QComboBox>(rimo_ids::kUpConvertMode)->currentIndex(), 2);
    EXPECT_EQ(RimoControl<QComboBox>(rimo_ids::kStreamClean)->currentIndex(), 3);
    EXPECT_EQ(RimoControl<QComboBox>(rimo_ids::kRetimingEnable)->currentIndex(), 1);
    // The position is a signed byte: 0xFB is 251, and 251 - 256 = -5.
    EXPECT_EQ(RimoControl<QSpinBox>(rimo_ids::kHPositionSpin)->value(), -5);
    EXPECT_EQ(RimoControl<QLineEdit>(rimo_ids::kPresetBox)->text(),
              QStringLiteral("Current Preset 3"));
    // The caption follows the input that was read, just as it does when a user picks Composite by
    // hand.
    EXPECT_EQ(RimoControl<QLabel>(rimo_ids::kSetupCaption)->text(),
              QStringLiteral("SD Setup Level"));
    EXPECT_THAT(MessageTexts(), IsEmpty());
}

// The scripted results and the message they should lead to. A result names a call, optionally the
// setting index it applies to, and the code to return.
struct FailureCase {
    std::vector<ScriptedResult> script;
    std::string message;
};

// Joins the command set-up with the failure cases.
class ReadFailureTest : public CommandsTest, public ::testing::WithParamInterface<FailureCase> {};

// A failed Read must leave the page as it was, including a choice the user made beforehand.
TEST_P(ReadFailureTest, ShowsTheMessageAndLeavesThePage) {
    Lib().units = {Unit(0)};
    Lib().units[0].words[0] = 0x30000;  // would show "Composite"
    Lib().results = GetParam().script;
    RimoControl<QComboBox>(rimo_ids::kDisplayMode)->setCurrentIndex(2);
    // Stores the choice in the page's members, so even a refresh of the controls from the members
    // would still show it.
    Rimo().UpdateData(true);
    Click(main_ids::kRead);
    ExpectOnlyMessage(GetParam().message);
    // Index 0 is what the page showed before. Composite here would mean that a word from the
    // failed read had reached the controls.
    EXPECT_EQ(RimoControl<QComboBox>(rimo_ids::kVideoInputMode)->currentIndex(), 0);
    EXPECT_EQ(RimoControl<QComboBox>(rimo_ids::kDisplayMode)->currentIndex(), 2);
    EXPECT_EQ(RimoControl<QLineEdit>(rimo_ids::kPresetBox)->text(),
              QStringLiteral("Current Preset #"));
}

// The ReadPresetNo cases fail after both words were read successfully, yet the page must not
// change. Values may therefore be shown only once the last call has succeeded.
INSTANTIATE_TEST_SUITE_P(
    Codes, ReadFailureTest,
    ::testing::Values(FailureCase{{{"ReadSettingEx", 0, 1}}, "Connection error."},
                      FailureCase{{{"ReadSettingEx", 0, 2}}, "Operation mode is wrong."},
                      FailureCase{{{"ReadSettingEx", 0, 3}}, "Target device is busy."},
                      FailureCase{{{"ReadSettingEx", 0, 4}}, "Invalid argument."},
                      FailureCase{{{"ReadPresetNo", {}, 5}}, "Internal error."},
                      // Codes the library does not document still fail visibly.
                      FailureCase{{{"ReadSettingEx", 0, 6}}, "Unknown error (code 6)."},
                      FailureCase{{{"ReadPresetNo", {}, -2}}, "Unknown error (code -2)."}));

// With no units the connection itself fails, and no other call may follow it.
TEST_F(CommandsTest, ReadWithNoDeviceIsAConnectionError) {
    Click(main_ids::kRead);
    ExpectOnlyMessage("Connection error.");
    EXPECT_EQ(Lib().calls, std::vector<std::string>{"Connect(0)"});
}

// The third preset is chosen on the Rimo page first, to show that this choice does not affect the
// index used for another model. The preset text keeps its initial placeholder.
TEST_F(CommandsTest, ReadOnSelkUsesIndexZeroAndNeverAsksForAPreset) {
    Lib().units = {Unit(1)};
    RimoControl<QRadioButton>(rimo_ids::kPreset3)->click();
    SelectTab(1);
    Click(main_ids::kRead);
    EXPECT_THAT(Lib().calls, ElementsAre("Connect(1)", "ReadSettingEx(#0,0)"));
    EXPECT_THAT(MessageTexts(), IsEmpty());
    EXPECT_EQ(RimoControl<QLineEdit>(rimo_ids::kPresetBox)->text(),
              QStringLiteral("Current Preset #"));
}

// Video input 3 gives 3 << 16 = 0x30000 and reference 1 adds 0x4, which makes 0x30004. The
// position -5 is stored as the byte 0xfb. The third preset puts these in words 4 and 5, and the
// final Apply call comes after both writes.
TEST_F(CommandsTest, ApplyWritesBothWordsOfThePresetThenApplies) {
    Lib().units = {Unit(0)};
    RimoControl<QRadioButton>(rimo_ids::kPreset3)->click();
    RimoControl<QComboBox>(rimo_ids::kReference)->setCurrentIndex(1);
    RimoControl<QComboBox>(rimo_ids::kVideoInputMode)->setCurrentIndex(3);
    RimoControl<QSpinBox>(rimo_ids::kHPositionSpin)->setValue(-5);
    Click(main_ids::kApply);
    EXPECT_THAT(Lib().calls, ElementsAre("Connect(0)", "WriteSettingEx(#0,4,0x30004)",
                                         "WriteSettingEx(#0,5,0xfb)", "Apply(#0)"));
    EXPECT_THAT(MessageTexts(), IsEmpty());
}

// The second word is the one that fails. It must be the last call recorded, so Apply is not sent
// after a partly written preset.
TEST_F(CommandsTest, ApplyThatFailsShowsItsMessage) {
    Lib().units = {Unit(0)};
    Lib().results = {{"WriteSettingEx", 1, 3}};
    Click(main_ids::kApply);
    ExpectOnlyMessage("Target device is busy.");
    EXPECT_EQ(Lib().calls.back(), "WriteSettingEx(#0,1,0x0)");
}

// The first status lights the reference only. The second would swap the two indicators, but that
// call is scripted to fail, so the colours of the first must remain.
TEST_F(CommandsTest, StatusColoursTheIndicatorsAndAFailureKeepsThem) {
    Lib().units = {Unit(0)};
    Lib().units[0].status_word = 0x1;
    Click(main_ids::kStatus);
    EXPECT_EQ(Rimo().ref_indicator->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(Rimo().video_indicator->palette().color(QPalette::Base), QColor(0, 96, 0));

    Lib().units[0].status_word = 0x2;
    // The unit's word has already changed at this point, so colours taken from it in spite of the
    // error would be noticed.
    Lib().results = {{"ReadStatus", {}, 2}};
    Click(main_ids::kStatus);
    ExpectOnlyMessage("Operation mode is wrong.");
    EXPECT_EQ(Rimo().ref_color, CDlgTabBase::kLitColor);
    EXPECT_EQ(Rimo().ref_indicator->palette().color(QPalette::Base), QColor(0, 255, 0));
}

// The three numbers are the upper three bytes, highest first: 0x01020304 gives 1.2.3 and the
// lowest byte is not shown. 0xFF000000 checks that the top byte is read as unsigned, 255 and not
// -1.
TEST_F(CommandsTest, VersionShowsMajorMinorBuild) {
    Lib().units = {Unit(0)};
    for (const auto& [release, text] :
         {std::pair<uint32_t, std::string>{0x01020304, "1.2.3"}, {0xFF000000, "255.0.0"}}) {
        // Clears the message of the previous round, since the check below accepts exactly one.
        messages->Forget();
        Lib().units[0].release_word = release;
        Click(main_ids::kVersion);
        ExpectOnlyMessage(text);
    }
}

// A failing version call shows the error text in place of a version number.
TEST_F(CommandsTest, VersionFailureShowsTheResultMessage) {
    Lib().units = {Unit(0)};
    Lib().results = {{"ReadReleaseNo", {}, 4}};
    Click(main_ids::kVersion);
    ExpectOnlyMessage("Invalid argument.");
}

// One Set ID situation. The written flag tells whether the write call was made, not whether it
// succeeded, so a write that returns an error still counts.
struct SetIdCase {
    std::string name;
    std::vector<FakeUnit> units;
    std::string box_text;
    std::vector<ScriptedResult> script;
    std::vector<std::string> messages;
    bool written;
};

// Joins the command set-up with the Set ID cases.
class SetIdTest : public CommandsTest, public ::testing::WithParamInterface<SetIdCase> {};

// Covers the paths that need no answer from the user; the question about replacing an ID has its
// own tests.
TEST_P(SetIdTest, RefusesWhatItMustAndWritesTheRest) {
    const SetIdCase& c = GetParam();
    Lib().units = c.units;
    Lib().results = c.script;
    TargetBox().setEditText(QString::fromStdString(c.box_text));
    Click(main_ids::kSetId);
    EXPECT_EQ(MessageTexts(), c.messages);
    // A search for the name from position 0 that returns 0 means the recorded call starts with it,
    // whatever its arguments are.
    const bool written = std::find_if(Lib().calls.begin(), Lib().calls.end(), [](auto& call) {
                             return call.rfind("WriteTargetID", 0) == 0;
                         }) != Lib().calls.end();
    EXPECT_EQ(written, c.written);
    // The box keeps what it held.
    EXPECT_EQ(TargetBox().currentText().toStdString(), c.box_text);
}

// The order of the checks matters: with an empty box, two devices give the multiple-device
// message, while no device gives the empty-ID one. A unit of another model counts as no device, as
// the NoDevice case shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetIdTest,
    ::testing::Values(
        SetIdCase{"TwoDevicesEvenWithAnEmptyBox",
                  {Unit(0, "A"), Unit(0, "B")},
                  "",
                  {},
                  {"Multiple devices are connected."},
                  false},
        SetIdCase{"EmptyBoxWithNoDevice", {}, "", {}, {"Target ID is empty."}, false},
        SetIdCase{"NoDevice", {Unit(1, "other")}, "NEW", {}, {"Device not found."}, false},
        SetIdCase{"DeviceWithoutIdIsWrittenWithoutAsking", {Unit(0)}, "NEW", {}, {}, true},
        SetIdCase{"ListingFails",
                  {Unit(0)},
                  "NEW",
                  {{"GetDeviceCount", {}, 1}},
                  {"Connection error."},
                  false},
        SetIdCase{"WriteFails",
                  {Unit(0)},
                  "NEW",
                  {{"WriteTargetID", {}, 3}},
                  {"Target device is busy."},
                  true},
        SetIdCase{"UnknownCodeFromTheWrite",
                  {Unit(0)},
                  "NEW",
                  {{"WriteTargetID", {}, 9}},
                  {"Unknown error (code 9)."},
                  true}),
    [](const auto& info) { return info.param.name; });

// The answer is queued before the click, because the question comes up while the command is
// running.
TEST_F(CommandsTest, SetIdAsksBeforeReplacingAnIdAndOkWrites) {
    Lib().units = {Unit(0, "OLD")};
    TargetBox().setEditText(QStringLiteral("NEW"));
    messages->QueueAnswer(korvel::ui::DialogAnswer::kOk);
    Click(main_ids::kSetId);
    ASSERT_EQ(messages->Shown().size(), 1u);
    // Only one message was shown, so this is the question itself. Its text names the old ID and
    // the new one, in that order.
    const korvel::ui::MessageBoxRequest& question = messages->Shown().front();
    EXPECT_EQ(question.text, QStringLiteral("Do you want to change\n OLD to NEW"));
    EXPECT_EQ(question.caption, QStringLiteral("Korvel"));
    EXPECT_EQ(question.buttons, korvel::ui::MessageButtons::kOkCancel);
    EXPECT_EQ(question.icon, korvel::ui::MessageIcon::kQuestion);
    EXPECT_EQ(question.default_button, korvel::ui::DialogAnswer::kOk);
    EXPECT_EQ(question.owner, dlg.get());
    // The write is the last call, and the unit's stored ID confirms that it took effect.
    EXPECT_EQ(Lib().calls.back(), "WriteTargetID(#0,\"NEW\")");
    EXPECT_EQ(Lib().units[0].target_id, "NEW");
}

// The calls end after the current ID has been read: the command counts the devices, opens the only
// one and reads its ID before it asks. Cancel leaves it at that.
TEST_F(CommandsTest, SetIdCancelWritesNothing) {
    Lib().units = {Unit(0, "OLD")};
    TargetBox().setEditText(QStringLiteral("NEW"));
    messages->QueueAnswer(korvel::ui::DialogAnswer::kCancel);
    Click(main_ids::kSetId);
    EXPECT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(Lib().units[0].target_id, "OLD");
    EXPECT_THAT(Lib().calls,
                ElementsAre("GetDeviceCount(0)", "ConnectIndex(0,0)", "ReadTargetID(#0)"));
}

// The IDs appear in device order, Z, X, Y, and are not sorted. The unit of another model is
// skipped, and the text typed earlier is cleared.
TEST_F(CommandsTest, GetIdListsEveryIdInOrderAndDropsTheListDown) {
    Lib().units = {Unit(0, "Z"), Unit(1, "other"), Unit(0, "X"), Unit(0, "Y")};
    TargetBox().setEditText(QStringLiteral("typed"));
    Click(main_ids::kGetId);
    EXPECT_EQ(Items(TargetBox()), QStringList({"Z", "X", "Y"}));
    EXPECT_EQ(TargetBox().currentText(), QString());
    EXPECT_TRUE(TargetBox().view()->isVisible());
    EXPECT_THAT(MessageTexts(), IsEmpty());
    // Closes the popup the command opened, so that it does not stay open when the test ends.
    TargetBox().hidePopup();
}

// A single device gets the same treatment as several: it is listed and the popup opens, with no
// shortcut into the text field.
TEST_F(CommandsTest, GetIdWithOneDeviceAddsItAndDropsDown) {
    Lib().units = {Unit(0, "solo")};
    Click(main_ids::kGetId);
    EXPECT_EQ(Items(TargetBox()), QStringList({"solo"}));
    EXPECT_TRUE(TargetBox().view()->isVisible());
    TargetBox().hidePopup();
}

// X occurs twice, with Z between. The message comes up when only Y has been listed, so the clash
// is found as the first X is about to be added and not at the second.
TEST_F(CommandsTest, GetIdStopsAtTheFirstDuplicateAndEmptiesTheBox) {
    Lib().units = {Unit(0, "Y"), Unit(0, "X"), Unit(0, "Z"), Unit(0, "X")};
    QStringList while_shown;
    // The box is emptied once the message has been shown, so its contents at that moment have to
    // be captured from inside the hook.
    messages->OnShow(
        [&](const korvel::ui::MessageBoxRequest&) { while_shown = Items(TargetBox()); });
    Click(main_ids::kGetId);
    ExpectOnlyMessage("Duplicated X");
    EXPECT_EQ(while_shown, QStringList({"Y"}));
    EXPECT_EQ(TargetBox().count(), 0);
    EXPECT_FALSE(TargetBox().view()->isVisible());
}

// Two empty IDs are equal like any other pair, so the message ends after the blank with no name.
TEST_F(CommandsTest, GetIdCountsTwoDevicesWithoutIdAsDuplicates) {
    Lib().units = {Unit(0), Unit(0)};
    Click(main_ids::kGetId);
    ExpectOnlyMessage("Duplicated ");
}

// Runs three failures on the same window, so units, results, messages and typed text are set again
// in each round.
TEST_F(CommandsTest, GetIdFailuresLeaveTheBoxEmpty) {
    struct Case {
        std::vector<FakeUnit> units;
        std::vector<ScriptedResult> script;
        std::string message;
    };
    for (const Case& c :
         {Case{{}, {}, "Device not found."},
          Case{{Unit(0, "A")}, {{"GetDeviceCount", {}, 1}}, "Connection error."},
          Case{{Unit(0, "A")}, {{"GetDeviceCount", {}, 7}}, "Unknown error (code 7)."}}) {
        Lib().units = c.units;
        Lib().results = c.script;
        messages->Forget();
        // Typed anew each time, to show that even a failing command clears the text.
        TargetBox().setEditText(QStringLiteral("typed"));
        Click(main_ids::kGetId);
        ExpectOnlyMessage(c.message);
        EXPECT_EQ(TargetBox().count(), 0);
        EXPECT_EQ(TargetBox().currentText(), QString());
    }
}

// The choices are made in the controls but not stored in the page's members, so the refresh done
// by Get ID brings back the member values: display mode 0 and the first preset. The position is
// different and keeps its 7.
TEST_F(CommandsTest, GetIdPutsBackTheMembersOverAnUnappliedChoice) {
    Lib().units = {Unit(0, "A")};
    RimoControl<QComboBox>(rimo_ids::kDisplayMode)->setCurrentIndex(2);
    RimoControl<QRadioButton>(rimo_ids::kPreset2)->click();
    RimoControl<QSpinBox>(rimo_ids::kHPositionSpin)->setValue(7);
    Click(main_ids::kGetId);
    EXPECT_EQ(RimoControl<QComboBox>(rimo_ids::kDisplayMode)->currentIndex(), 0);
    EXPECT_TRUE(RimoControl<QRadioButton>(rimo_ids::kPreset1)->isChecked());
    EXPECT_EQ(RimoControl<QSpinBox>(rimo_ids::kHPositionSpin)->value(), 7);
    TargetBox().hidePopup();
}

// The blank in front is part of the ID and must reach the library untrimmed, or the device would
// not be found.
TEST_F(CommandsTest, AFilledBoxOpensByTargetIdEvenWithBlanks) {
    Lib().units = {Unit(0, " A")};
    TargetBox().setEditText(QStringLiteral(" A"));
    Click(main_ids::kStatus);
    EXPECT_EQ(Lib().calls.front(), "ConnectTargetID(0,\" A\")");
    EXPECT_THAT(MessageTexts(), IsEmpty());
}

}  // namespace

namespace {

// The cursor shape that overrides the window's at this moment; ArrowCursor when none does.
Qt::CursorShape CursorNow() {
    // Qt returns null when no override cursor is set, which here means the normal arrow.
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
}

// A command and the results scripted for it, so that commands ending early are covered too.
struct CursorCase {
    const char* name;
    int button;
    std::vector<ScriptedResult> script;
};

// Joins the command set-up with the cursor cases.
class WaitCursorTest : public CommandsTest, public ::testing::WithParamInterface<CursorCase> {};

// Every library call runs under the wait cursor; every message, the Set ID question included,
// and the window after the command, under the normal one.
TEST_P(WaitCursorTest, ShowsForEveryLibraryCallAndNeverOutlastsIt) {
    Lib().units = {Unit(0, "OLD")};
    Lib().results = GetParam().script;
    // Set ID needs a name that differs from the unit's OLD to reach its question. The other
    // commands leave the box empty and so connect without an ID.
    TargetBox().setEditText(GetParam().button == main_ids::kSetId ? "NEW" : "");
    std::vector<Qt::CursorShape> during_calls;
    // The hook runs during each library call, the only time at which the wait cursor can be
    // observed.
    Lib().on_call = [&](const std::string&) { during_calls.push_back(CursorNow()); };
    std::vector<Qt::CursorShape> during_messages;
    messages->OnShow([&](const auto&) { during_messages.push_back(CursorNow()); });

    Click(GetParam().button);
    // The Each matcher also accepts an empty list, so without this check a command that made no
    // calls would pass.
    ASSERT_THAT(Lib().calls, ::testing::Not(IsEmpty()));
    EXPECT_THAT(during_calls, ::testing::Each(Qt::WaitCursor));
    // Passes for commands that show no message; it has an effect in the cases with a question or
    // an error.
    EXPECT_THAT(during_messages, ::testing::Each(Qt::ArrowCursor));
    // Override cursors stack in Qt, so a null here shows that each one set was also removed, even
    // when the command stopped partway.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    TargetBox().hidePopup();
}

// The failing entries end Read, Apply and Get ID at different calls, so the cursor has to be
// restored on the early ways out as well as on the normal one.
INSTANTIATE_TEST_SUITE_P(
    Commands, WaitCursorTest,
    ::testing::Values(CursorCase{"Read", main_ids::kRead, {}},
                      CursorCase{"ReadBusy", main_ids::kRead, {{"ReadSettingEx", {}, 3}}},
                      CursorCase{"ApplyFailingPartway", main_ids::kApply, {{"Apply", {}, 5}}},
                      CursorCase{"Status", main_ids::kStatus, {}},
                      CursorCase{"Version", main_ids::kVersion, {}},
                      CursorCase{"SetIdAsking", main_ids::kSetId, {}},
                      CursorCase{"GetId", main_ids::kGetId, {}},
                      CursorCase{"GetIdBusy", main_ids::kGetId, {{"ReadTargetID", {}, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
