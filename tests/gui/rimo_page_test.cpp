/*
 * Drives the Rimo page through its widgets and compares them with the settings and status words of
 * a KorvelApi. The storing tests go in a circle: set the boxes, let StoreSettings pack them into
 * the words, clear the boxes, and let LoadSettings bring them back. Other tests follow the video
 * input mode, which swaps the texts of two shared boxes between an SD and an HD set, and the
 * status word, which colours the indicators. The loops over 13 boxes count up from
 * kVideoInputMode, so they depend on those ids staying consecutive.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "device/korvel_settings.h"
#include "device/korvel_status.h"
#include "models/rimo_settings.h"
#include "res/control_ids.h"
#include "tests/gui/main_window_fixture.h"

namespace {

namespace rimo_ids = korvel::res::rimo_ids;

class RimoPageTest : public MainWindowTest {
  protected:
    // Dereferences the lookup unchecked, so the id must belong to a combo box of the Rimo page.
    QComboBox& Box(int id) const { return *RimoControl<QComboBox>(id); }
    QString Text(int id) const { return RimoControl<QLabel>(id)->text(); }
    // A line edit paints its background with the Base role, so the palette tells the indicator's
    // colour without grabbing pixels.
    static QColor Fill(const QLineEdit& indicator) {
        return indicator.palette().color(QPalette::Base);
    }
    static QColor TextColor(const QLineEdit& indicator) {
        return indicator.palette().color(QPalette::Text);
    }
};

TEST_F(RimoPageTest, SdInputRelabelsKeepingTheSelectedBitAndHdInputBringsTheTextsBack) {
    Box(rimo_ids::kSetupOrPeak).setCurrentIndex(1);  // "ON"
    Choose(Box(rimo_ids::kVideoInputMode), 3);       // "Composite"
    // The index is what gets stored, so it must survive the swap of texts: index 1 read "ON"
    // before and reads "0IRE" now.
    EXPECT_EQ(Box(rimo_ids::kSetupOrPeak).currentIndex(), 1);
    EXPECT_EQ(Box(rimo_ids::kSetupOrPeak).currentText(), QStringLiteral("0IRE"));
    EXPECT_EQ(Items(Box(rimo_ids::kSetupOrPeak)), QStringList({"7.5IRE", "0IRE"}));
    EXPECT_EQ(Items(Box(rimo_ids::kComponentOrRetiming)),
              QStringList({"SMPTE/EBU N10", "Betacam"}));
    EXPECT_EQ(Text(rimo_ids::kSetupCaption), QStringLiteral("SD Setup Level"));
    EXPECT_EQ(Text(rimo_ids::kComponentCaption), QStringLiteral("Component Level"));

    Choose(Box(rimo_ids::kVideoInputMode), 4);  // "HDMI"
    EXPECT_EQ(Box(rimo_ids::kSetupOrPeak).currentText(), QStringLiteral("ON"));
    EXPECT_EQ(Items(Box(rimo_ids::kComponentOrRetiming)),
              QStringList({"60Hz to 59.94Hz", "60Hz to 50Hz"}));
    EXPECT_EQ(Text(rimo_ids::kSetupCaption), QStringLiteral("Peak correction"));
    EXPECT_EQ(Text(rimo_ids::kComponentCaption), QStringLiteral("60Hz Retiming mode"));
}

TEST_F(RimoPageTest, EveryVideoInputModePicksItsGroupsTexts) {
    // Indexed by mode: 1 to 3 belong to the SD group, 0 and 4 to 6 to the HD group.
    const bool sd[] = {false, true, true, true, false, false, false};
    for (int mode = 0; mode < 7; ++mode) {
        Choose(Box(rimo_ids::kVideoInputMode), mode);
        EXPECT_EQ(Text(rimo_ids::kSetupCaption),
                  sd[mode] ? QStringLiteral("SD Setup Level") : QStringLiteral("Peak correction"))
            << mode;
        // Two items after each of the seven changes show that relabelling replaces the texts and
        // does not append to them.
        EXPECT_EQ(Box(rimo_ids::kSetupOrPeak).count(), 2);
        EXPECT_EQ(Box(rimo_ids::kComponentOrRetiming).count(), 2);
    }
}

// A loaded mode relabels as a chosen one does, in the middle of the load: the boxes after the
// mode still get the loaded values, not what the controls showed before.
TEST_F(RimoPageTest, LoadingAModeRelabelsAndEveryLoadedValueStays) {
    struct Case {
        int mode;
        int setup;
        int component;
        const char* setup_caption;
        const char* setup_text;
        const char* component_text;
    };
    // The order matters, because each case starts from the labels the one before left behind. The
    // page starts with HD texts, so the first three cases each cross to the other group, and the
    // last goes from mode 2 to mode 1 within SD, where the texts stay but the setup index still
    // has to change from 0 to 1.
    const Case cases[] = {
        {3, 1, 0, "SD Setup Level", "0IRE", "SMPTE/EBU N10"},  // Composite
        {4, 0, 1, "Peak correction", "OFF", "60Hz to 50Hz"},   // HDMI
        {2, 0, 1, "SD Setup Level", "7.5IRE", "Betacam"},      // S-Video
        {1, 1, 1, "SD Setup Level", "0IRE", "Betacam"},        // same group as before
    };
    for (const Case& c : cases) {
        // Puts the audio box away from the value 2 loaded below; otherwise, from the second case
        // on, a load that skipped this box would still pass.
        Box(rimo_ids::kAudioInputMode).setCurrentIndex(0);
        KorvelApi api(0);
        api.settings->rimo->SetVideoInputMode(c.mode);
        api.settings->rimo->SetAudioInputMode(2);
        api.settings->rimo->SetSdSetupLevelOrPeakCorrection(c.setup);
        api.settings->rimo->SetComponentLevelOrRetimingMode(c.component);
        Rimo().LoadSettings(api);
        EXPECT_EQ(Box(rimo_ids::kVideoInputMode).currentIndex(), c.mode);
        EXPECT_EQ(Box(rimo_ids::kAudioInputMode).currentIndex(), 2) << c.mode;
        EXPECT_EQ(Text(rimo_ids::kSetupCaption), QString::fromUtf8(c.setup_caption)) << c.mode;
        EXPECT_EQ(Box(rimo_ids::kSetupOrPeak).currentText(), QString::fromUtf8(c.setup_text));
        EXPECT_EQ(Box(rimo_ids::kComponentOrRetiming).currentText(),
                  QString::fromUtf8(c.component_text));
    }
}

TEST_F(RimoPageTest, NoSelectionKeepsTheTextsOfTheLastMode) {
    Box(rimo_ids::kVideoInputMode).setCurrentIndex(3);  // "Composite"
    // Index -1 means no selection in a combo box. It belongs to neither group, and the SD texts of
    // "Composite" must stay rather than fall back to the HD ones.
    Box(rimo_ids::kVideoInputMode).setCurrentIndex(-1);
    EXPECT_EQ(Text(rimo_ids::kSetupCaption), QStringLiteral("SD Setup Level"));
    EXPECT_EQ(Text(rimo_ids::kComponentCaption), QStringLiteral("Component Level"));
    EXPECT_EQ(Items(Box(rimo_ids::kSetupOrPeak)), QStringList({"7.5IRE", "0IRE"}));
}

TEST_F(RimoPageTest, StoreAndLoadCarryEveryFieldAndTheHorizontalPosition) {
    // One index per box in id order: entry 0 is the video input mode, entry 9 the stream clean box
    // and entry 12 the retiming enable box, the three read back through getters below.
    const int chosen[] = {3, 1, 1, 1, 1, 1, 2, 2, 1, 3, 1, 1, 1};
    for (int i = 0; i < 13; ++i) Box(rimo_ids::kVideoInputMode + i).setCurrentIndex(chosen[i]);
    RimoControl<QSpinBox>(rimo_ids::kHPositionSpin)->setValue(-5);
    KorvelApi api(0);
    api.settings->extra_word = 0xABCD00;  // bits Clear must drop
    Rimo().StoreSettings(api);
    // The position is kept as a signed byte: -5 becomes 256 - 5 = 251, which is 0xFB, and nothing
    // of 0xABCD00 is left above it.
    EXPECT_EQ(api.settings->extra_word, 0xFBu);
    EXPECT_EQ(api.settings->rimo->GetVideoInputMode(), 3);
    EXPECT_EQ(api.settings->rimo->GetStreamCleanProcessor(), 3);
    EXPECT_EQ(api.settings->rimo->GetRetiming60HzEnable(), 1);

    // Clears every control first, so that the values checked after the load can only have come
    // from the stored words.
    for (int i = 0; i < 13; ++i) Box(rimo_ids::kVideoInputMode + i).setCurrentIndex(0);
    RimoControl<QSpinBox>(rimo_ids::kHPositionSpin)->setValue(0);
    Rimo().LoadSettings(api);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(Box(rimo_ids::kVideoInputMode + i).currentIndex(), chosen[i]) << i;
    }
    // The edit id finds a spin box too, and its text shows the byte 0xFB as a signed number again.
    EXPECT_EQ(RimoControl<QSpinBox>(rimo_ids::kHPositionEdit)->text(), QStringLiteral("-5"));
}

// Every box has bits of its own: its last item alone makes exactly that field's pattern, and
// loading the word back selects it in that box and no other.
TEST_F(RimoPageTest, EachBoxStoresItsLastItemInItsOwnBitsAndLoadsItBack) {
    // Each pattern is the last index shifted to the field's place. The stream clean box ends at
    // index 3, and 3 << 13 is 0x6000, which fits between image enhance at 0x1000 and the 3G
    // mapping at 0x8000.
    const std::pair<int, uint32_t> cases[] = {
        {rimo_ids::kVideoInputMode, 0x60000},  {rimo_ids::kAudioInputMode, 0x200000},
        {rimo_ids::kSetupOrPeak, 0x1},         {rimo_ids::kComponentOrRetiming, 0x2},
        {rimo_ids::kReference, 0x4},           {rimo_ids::kAudioInputLevel, 0x8},
        {rimo_ids::kUpConvertMode, 0x300},     {rimo_ids::kDisplayMode, 0x800},
        {rimo_ids::kImageEnhance, 0x1000},     {rimo_ids::kStreamClean, 0x6000},
        {rimo_ids::kSdi3GMapping, 0x8000},     {rimo_ids::kRgbRangeAdjust, 0x1000000},
        {rimo_ids::kRetimingEnable, 0x2000000}};
    for (const auto& [id, word] : cases) {
        // Index 0 adds no bits, so with the other boxes at 0 the whole word must equal the pattern
        // of the one box under test.
        for (int i = 0; i < 13; ++i) Box(rimo_ids::kVideoInputMode + i).setCurrentIndex(0);
        Box(id).setCurrentIndex(Box(id).count() - 1);
        KorvelApi api(0);
        Rimo().StoreSettings(api);
        EXPECT_EQ(api.settings->settings_word, word) << id;

        // Without this the box would still show its last item and the load would prove nothing.
        Box(id).setCurrentIndex(0);
        Rimo().LoadSettings(api);
        for (int i = 0; i < 13; ++i) {
            const int box = rimo_ids::kVideoInputMode + i;
            EXPECT_EQ(Box(box).currentIndex(), box == id ? Box(box).count() - 1 : 0) << id;
        }
    }
}

TEST_F(RimoPageTest, AnUnacceptedPositionTextStoresThePreviousPosition) {
    auto* spin = RimoControl<QSpinBox>(rimo_ids::kHPositionSpin);
    spin->setValue(12);
    // A lone minus sign is no number: the spin box keeps its last position.
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A has selected the whole text, so the minus sign replaces "12" instead of joining it.
    // The spin box lets it stand because negative positions are allowed and a digit may still
    // follow.
    QTest::keyClicks(spin, QStringLiteral("-"));
    // Makes sure the keys reached the box; had they been lost, the 12 expected below would pass
    // for the wrong reason.
    ASSERT_EQ(spin->text(), QStringLiteral("-"));
    KorvelApi api(0);
    Rimo().StoreSettings(api);
    EXPECT_EQ(api.settings->rimo->GetHorizontalPosition(), 12);
}

TEST_F(RimoPageTest, PresetSelectionIsTheCheckedButtonAnd255ForNone) {
    const std::pair<int, int> cases[] = {
        {rimo_ids::kPreset1, 0}, {rimo_ids::kPreset2, 1}, {rimo_ids::kPreset3, 2}};
    for (const auto& [id, expected] : cases) {
        RimoControl<QRadioButton>(id)->click();
        EXPECT_EQ(Rimo().GetPresetSelection(), expected);
    }
    // The last click left the third button checked. UpdateData(false) carries the -1 from the
    // member to the buttons and so unchecks it; 255 is what -1 becomes in an unsigned byte.
    Rimo().preset_sel = -1;
    Rimo().UpdateData(false);
    EXPECT_EQ(Rimo().GetPresetSelection(), 255);
}

TEST_F(RimoPageTest, ShowPresetNumberFillsThePresetBox) {
    Rimo().ShowPresetNumber(3);
    EXPECT_EQ(RimoControl<QLineEdit>(rimo_ids::kPresetBox)->text(),
              QStringLiteral("Current Preset 3"));
}

TEST_F(RimoPageTest, StatusBitsColourRefAndVideo) {
    struct Case {
        uint32_t status_word;
        QColor ref;
        QColor video;
    };
    const QColor lit(0, 255, 0);
    const QColor unlit(0, 96, 0);
    // Bit 0 lights REF and bit 1 lights VIDEO. 0xFFFFFFFC sets every bit except these two, so it
    // shows that the others light neither.
    for (const Case& c : {Case{0x1, lit, unlit}, Case{0x2, unlit, lit}, Case{0x3, lit, lit},
                          Case{0xFFFFFFFC, unlit, unlit}, Case{0x0, unlit, unlit}}) {
        KorvelApi api(0);
        api.status->status_word = c.status_word;
        Rimo().ShowStatus(api);
        EXPECT_EQ(Fill(*Rimo().ref_indicator), c.ref) << c.status_word;
        EXPECT_EQ(Fill(*Rimo().video_indicator), c.video) << c.status_word;
        EXPECT_EQ(TextColor(*Rimo().ref_indicator), QColor(Qt::black));
        EXPECT_EQ(TextColor(*Rimo().video_indicator), QColor(Qt::black));
    }
}

TEST_F(RimoPageTest, AnyOtherColourGetsTheDarkBrushAndAudioKeepsTheDefault) {
    const QColor default_base = Rimo().palette().color(QPalette::Base);
    // This colour is not kLitColor, and whatever is not lit is drawn in the dark green. The audio
    // indicator ignores its colour member: even the lit colour leaves its background at the page's
    // default.
    Rimo().ref_color = korvel::ui::Rgb(0x12, 0x34, 0x56);
    Rimo().pll_color = CDlgTabBase::kLitColor;
    Rimo().audio_color = CDlgTabBase::kLitColor;
    Rimo().Invalidate();
    EXPECT_EQ(Fill(*Rimo().ref_indicator), QColor(0, 96, 0));
    EXPECT_EQ(Fill(*Rimo().pll_indicator), QColor(0, 255, 0));
    EXPECT_EQ(Fill(*Rimo().audio_indicator), default_base);
}

// The second argument decides about the list: the call with 0 leaves it closed, the call with 1
// opens it.
TEST_F(RimoPageTest, TargetIdsKeepTheOrderOfAddingAndDropDownAfterTheLast) {
    QComboBox& box = Box(rimo_ids::kTargetIdBox);
    Rimo().AddTargetId("B", 0);
    EXPECT_FALSE(box.view()->isVisible());
    Rimo().AddTargetId("A", 1);
    EXPECT_TRUE(box.view()->isVisible());
    EXPECT_EQ(Items(box), QStringList({"B", "A"}));
    // By default a combo box makes the first item added to an empty list current, which would put
    // "B" into the edit field. The text must stay empty until the user picks or types an id.
    EXPECT_EQ(box.currentText(), QString());
    // The open list is a popup window of its own, so it is closed before the fixture takes the
    // main window down.
    box.hidePopup();
}

TEST_F(RimoPageTest, SortedPagesListTargetIdsInOrder) {
    CDlgTabBase* selk = dlg->PageOfTab(1);
    // Added in the same order as in the test before, but this page sorts its box, so "A" comes
    // first. The box is reached through the page, because Box() looks on the Rimo page only.
    selk->AddTargetId("B", 0);
    selk->AddTargetId("A", 1);
    EXPECT_EQ(Items(*selk->target_id_box), QStringList({"A", "B"}));
    selk->target_id_box->hidePopup();
}

TEST_F(RimoPageTest, TargetIdIsTheEditTextUnchangedAndClearEmptiesIt) {
    QComboBox& box = Box(rimo_ids::kTargetIdBox);
    EXPECT_EQ(Rimo().GetTargetId(), "");
    box.setEditText(QStringLiteral(" unit 9 long "));
    // Leading, trailing and inner spaces all belong to the id; nothing is trimmed.
    EXPECT_EQ(Rimo().GetTargetId(), " unit 9 long ");
    Rimo().AddTargetId("X", 0);
    // Adding the first item must not overwrite what the user has typed.
    EXPECT_EQ(Rimo().GetTargetId(), " unit 9 long ");
    Rimo().ClearTargetIds();
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(Rimo().GetTargetId(), "");
}

}  // namespace
