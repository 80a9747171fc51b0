/*
 * Presses the main window's buttons against a simulated bench and checks what the user ends up
 * seeing. Sim sends the bench a command, Click presses a button by its id, and the outcome is read
 * from the page's controls or from the recorded messages. Messages pile up until Forget is called,
 * so a test that expects a second single message has to forget the first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <string>

#include "res/control_ids.h"
#include "tests/gui/sim_window_fixture.h"

namespace {

namespace main_ids = korvel::res::main_ids;
namespace rimo_ids = korvel::res::rimo_ids;
using ::testing::IsEmpty;

class EndToEndTest : public SimWindowTest {
  protected:
    // Dereferences the lookup unchecked, so the id must belong to a combo box on the Rimo page.
    QComboBox& Box(int id) const { return *RimoControl<QComboBox>(id); }
};

TEST_F(EndToEndTest, ApplyThenReadBringsThePresetsValuesBack) {
    RimoControl<QRadioButton>(rimo_ids::kPreset2)->click();
    Box(rimo_ids::kVideoInputMode).setCurrentIndex(5);
    Box(rimo_ids::kDisplayMode).setCurrentIndex(2);
    Box(rimo_ids::kRetimingEnable).setCurrentIndex(1);
    RimoControl<QSpinBox>(rimo_ids::kHPositionSpin)->setValue(-5);
    Click(main_ids::kApply);
    ASSERT_THAT(MessageTexts(), IsEmpty());

    // Other values go into the controls first, so only the read can bring back 5, 2, 1 and -5. The
    // loop counts through the ids, which therefore have to run without a gap and all name combo
    // boxes.
    for (int id = rimo_ids::kVideoInputMode; id <= rimo_ids::kRetimingEnable; ++id) {
        Box(id).setCurrentIndex(0);
    }
    RimoControl<QSpinBox>(rimo_ids::kHPositionSpin)->setValue(0);
    Click(main_ids::kRead);
    EXPECT_THAT(MessageTexts(), IsEmpty());
    EXPECT_EQ(Box(rimo_ids::kVideoInputMode).currentText(), QStringLiteral("DVI-D"));
    EXPECT_EQ(Box(rimo_ids::kDisplayMode).currentText(), QStringLiteral("Flex View"));
    EXPECT_EQ(Box(rimo_ids::kRetimingEnable).currentText(), QStringLiteral("disable"));
    EXPECT_EQ(RimoControl<QSpinBox>(rimo_ids::kHPositionEdit)->text(), QStringLiteral("-5"));
    EXPECT_EQ(RimoControl<QLineEdit>(rimo_ids::kPresetBox)->text(),
              QStringLiteral("Current Preset 1"));

    // The first preset was not touched.
    RimoControl<QRadioButton>(rimo_ids::kPreset1)->click();
    // The controls still show the second preset's values, so a read that ignored the selected
    // preset would leave index 5 and -5 here.
    Click(main_ids::kRead);
    EXPECT_EQ(Box(rimo_ids::kVideoInputMode).currentIndex(), 0);
    EXPECT_EQ(RimoControl<QSpinBox>(rimo_ids::kHPositionSpin)->value(), 0);
}

// The two captions name what the read unit's bits mean for its input, not the last choice.
TEST_F(EndToEndTest, ReadRelabelsForTheUnitsVideoInput) {
    struct Case {
        const char* word;
        const char* setup_caption;
        const char* component_caption;
        const char* setup_text;
    };
    const Case cases[] = {
        {"0x00030000", "SD Setup Level", "Component Level", "7.5IRE"},  // Composite
        {"0x00040001", "Peak correction", "60Hz Retiming mode", "ON"},  // HDMI
    };
    Sim("reset");
    for (const Case& c : cases) {
        // Nothing is chosen in the window between the two rounds, so the second pair of captions
        // can only come from the word just read.
        Sim(std::string("set rimo:0 --word 0=") + c.word);
        Click(main_ids::kRead);
        ASSERT_THAT(MessageTexts(), IsEmpty());
        EXPECT_EQ(RimoControl<QLabel>(rimo_ids::kSetupCaption)->text(),
                  QString::fromUtf8(c.setup_caption))
            << c.word;
        EXPECT_EQ(RimoControl<QLabel>(rimo_ids::kComponentCaption)->text(),
                  QString::fromUtf8(c.component_caption))
            << c.word;
        EXPECT_EQ(Box(rimo_ids::kSetupOrPeak).currentText(), QString::fromUtf8(c.setup_text));
    }
}

TEST_F(EndToEndTest, StatusAndVersionShowWhatTheBenchHolds) {
    Sim("reset");
    Sim("set rimo:0 --status 0x1 --firmware 2.5.7");
    Click(main_ids::kStatus);
    EXPECT_EQ(Rimo().ref_indicator->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(Rimo().video_indicator->palette().color(QPalette::Base), QColor(0, 96, 0));
    Click(main_ids::kVersion);
    // This also shows that the status click gave no message, since nothing was forgotten in
    // between.
    ExpectOnlyMessage("2.5.7");
}

TEST_F(EndToEndTest, SeveralUnitsAreListedAndOneIsAddressedById) {
    Sim("reset");
    Sim("set rimo:0 --id cam-a --firmware 1.1.1");
    Sim("add rimo --id cam-b --firmware 2.2.2");
    Click(main_ids::kGetId);
    EXPECT_EQ(Items(Box(rimo_ids::kTargetIdBox)), QStringList({"cam-a", "cam-b"}));
    // Closes the list in case filling it dropped it down, as adding the last id does on the model
    // pages.
    Box(rimo_ids::kTargetIdBox).hidePopup();

    Click(main_ids::kSetId);
    ExpectOnlyMessage("Multiple devices are connected.");
    messages->Forget();

    // Index 1 is cam-b. The two units have different firmware texts, so 2.2.2 shows that the
    // chosen one answered.
    Box(rimo_ids::kTargetIdBox).setCurrentIndex(1);
    Click(main_ids::kVersion);
    ExpectOnlyMessage("2.2.2");
}

TEST_F(EndToEndTest, SetIdNamesTheSingleUnitAfterConfirming) {
    Sim("reset");
    Sim("set rimo:0 --id old");
    Box(rimo_ids::kTargetIdBox).setEditText(QStringLiteral("new"));
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is still running.
    messages->QueueAnswer(korvel::ui::DialogAnswer::kOk);
    Click(main_ids::kSetId);
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown().front().text, QStringLiteral("Do you want to change\n old to new"));
    messages->Forget();
    Click(main_ids::kGetId);
    EXPECT_EQ(Items(Box(rimo_ids::kTargetIdBox)), QStringList({"new"}));
    EXPECT_THAT(MessageTexts(), IsEmpty());
    Box(rimo_ids::kTargetIdBox).hidePopup();
}

TEST_F(EndToEndTest, FaultsOfTheBenchReachTheUser) {
    Sim("reset");
    Sim("fault rimo:0 busy");
    Click(main_ids::kRead);
    ExpectOnlyMessage("Target device is busy.");
    // Without this the next check would count two messages and fail.
    messages->Forget();
    Sim("remove rimo:0");
    Click(main_ids::kGetId);
    ExpectOnlyMessage("Device not found.");
}

}  // namespace
