/*
 * Tests the model pages without a bench, by calling their methods directly on a KorvelApi record.
 * One group runs the same checks over all three pages from the ModelPageCases table, StoreTest
 * pins the exact settings word for chosen controls, and the rest cover Selk's repeated item and
 * Ulvo's number box. Tests usually move the controls away from the expected result first, so that
 * a load which did nothing would fail.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QSpinBox>
#include <QTest>
#include <map>

#include "device/korvel_settings.h"
#include "device/korvel_status.h"
#include "pages/dlg_tab_selk.h"
#include "pages/dlg_tab_ulvo.h"
#include "res/control_ids.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/model_page_cases.h"
#include "ui/window_text.h"

namespace {

const QColor kLit(0, 255, 0);
const QColor kUnlit(0, 96, 0);

// Base is the palette role that a line edit paints its background with, so this is the colour the
// user sees.
QColor Fill(const QLineEdit& indicator) {
    return indicator.palette().color(QPalette::Base);
}

// The main window with the tab of one page selected.
class ModelPageTest : public MainWindowTest {
  protected:
    // Moves the selection first and then calls the handler by hand, so that the page is really
    // shown.
    void Select(int tab) {
        dlg->TabCtrl()->SetCurSel(tab);
        dlg->OnTabSelChange();
    }
    CDlgTabBase& PageOf(int tab) const { return *dlg->PageOfTab(tab); }
    QComboBox& Box(const CDlgTabBase& page, int id) const {
        return *page.Controls().Find<QComboBox>(id);
    }
    // Window text of every control: what the user sees.
    static std::map<int, QString> Texts(const CDlgTabBase& page) {
        std::map<int, QString> texts;
        for (const auto& [id, control] : page.Controls().All()) {
            // Controls without an id would all share one key and overwrite each other, so they are
            // left out.
            if (id != korvel::ui::kNoId) texts[id] = korvel::ui::GetWindowText(*control);
        }
        return texts;
    }
};

class EveryModelPageTest : public ModelPageTest,
                           public ::testing::WithParamInterface<ModelPageCase> {
  protected:
    void SetUp() override {
        ModelPageTest::SetUp();
        Select(GetParam().tab);
    }
    CDlgTabBase& Page() const { return PageOf(GetParam().tab); }
    // Null but on the Ulvo page.
    CDlgTabUlvo* Ulvo() const { return qobject_cast<CDlgTabUlvo*>(&Page()); }
};

TEST_P(EveryModelPageTest, StartsWithTheFieldsChoicesFirstItemsAndItsOwnIndicators) {
    const ModelPageCase& model = GetParam();
    // Both names come from Qt's meta-object, so a page class that lacked Q_OBJECT would report its
    // base class here.
    EXPECT_EQ(Page().metaObject()->className(), "CDlgTab" + std::string(model.name));
    EXPECT_STREQ(Page().metaObject()->superClass()->className(), "CDlgTabBase");
    // isVisible is false for any child of a hidden page, so the indicator checks below mean
    // something only if this holds.
    ASSERT_TRUE(Page().isVisible());
    for (const PageSetting& setting : model.settings) {
        if (setting.field->kind == korvel::FieldKind::kFlag) {
            EXPECT_FALSE(Page().Controls().Find<QCheckBox>(setting.id)->isChecked());
            // A flag has no combo box, and looking one up for its id would give nothing to
            // dereference.
            continue;
        }
        QStringList choices;
        for (std::string_view text : setting.field->choices) {
            // A string_view need not end in a null character, so its length is passed along.
            choices << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        }
        EXPECT_EQ(Items(Box(Page(), setting.id)), choices) << setting.id;
        EXPECT_EQ(Box(Page(), setting.id).currentIndex(), 0) << setting.id;
        // Wide enough for its longest item: no choice is cut off.
        EXPECT_GE(Box(Page(), setting.id).width(), Box(Page(), setting.id).sizeHint().width());
    }
    EXPECT_EQ(Page().ref_indicator->isVisible(), model.ref_shown);
    EXPECT_EQ(Page().video_indicator->isVisible(), model.video_shown);
    EXPECT_FALSE(Page().audio_indicator->isVisible());
    EXPECT_FALSE(Page().pll_indicator->isVisible());
    for (const QLineEdit* shown : {Page().ref_indicator, Page().video_indicator}) {
        if (shown->isVisible()) {
            EXPECT_EQ(Fill(*shown), kUnlit);
        }
    }
}

TEST_P(EveryModelPageTest, LoadingAFreshRecordShowsTheFirstItems) {
    // Without this the controls would already show their first items and the load could do nothing
    // unnoticed.
    ChooseEverywhere(Page(), GetParam(), Choice::kLast);
    if (Ulvo() != nullptr) Ulvo()->test_pattern_spin->setValue(20);
    KorvelApi api(GetParam().tab);
    Page().LoadSettings(api);
    // Zero stands for both the first item of a box and a clear check box, so one list of zeros
    // fits all three pages.
    EXPECT_EQ(ControlValues(Page(), GetParam()), std::vector<int>(GetParam().settings.size(), 0));
    if (Ulvo() != nullptr) {
        EXPECT_EQ(Ulvo()->test_pattern_spin->text(), QStringLiteral("1"));
    }
}

TEST_P(EveryModelPageTest, StatusBitsLightOnlyTheIndicatorsTheModelShows) {
    // Bit 0 belongs to the ref indicator and bit 1 to the video one. The order lights them singly,
    // then together, and ends on 0 to show that they also go out.
    for (uint32_t status_word : {0x1u, 0x2u, 0x3u, 0x0u}) {
        KorvelApi api(GetParam().tab);
        api.status->status_word = status_word;
        Page().ShowStatus(api);
        if (GetParam().ref_shown) {
            EXPECT_EQ(Fill(*Page().ref_indicator), (status_word & 1) ? kLit : kUnlit)
                << status_word;
        }
        if (GetParam().video_shown) {
            EXPECT_EQ(Fill(*Page().video_indicator), (status_word & 2) ? kLit : kUnlit)
                << status_word;
        }
        // A bit whose indicator is hidden changes nothing the user can see.
        EXPECT_EQ(Page().ref_indicator->isVisible(), GetParam().ref_shown);
        EXPECT_EQ(Page().video_indicator->isVisible(), GetParam().video_shown);
    }
}

TEST_P(EveryModelPageTest, TargetIdsAreSortedAndTheListDropsDownAfterTheLast) {
    QComboBox& box = *Page().target_id_box;
    box.setEditText(QStringLiteral("typed"));
    // The second argument is 0 while more ids are to come and 1 for the last, and only the last
    // one drops the list down.
    Page().AddTargetId("b", 0);
    Page().AddTargetId("C", 0);
    EXPECT_FALSE(box.view()->isVisible());
    Page().AddTargetId("A", 1);
    EXPECT_TRUE(box.view()->isVisible());
    box.hidePopup();
    // The sort ignores case: comparing by character code would put C before b.
    EXPECT_EQ(Items(box), QStringList({"A", "b", "C"}));
    // The target id is the text in the edit field, and filling the list must not replace what the
    // user typed there.
    EXPECT_EQ(Page().GetTargetId(), "typed");
    Page().ClearTargetIds();
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(Page().GetTargetId(), "");
}

TEST_P(EveryModelPageTest, PresetOperationsLookAtNothingAndChangeNothing) {
    // Puts the controls at their last items while the members still hold 0, so an exchange in
    // either direction would show up in one of the two checks at the end.
    ChooseEverywhere(Page(), GetParam(), Choice::kLast);
    const std::map<int, QString> shown = Texts(Page());
    EXPECT_EQ(Page().GetPresetSelection(), 0);
    Page().ShowPresetNumber(7);
    // No exchange ran either way: the members still hold their first values and the controls
    // still show the user's choices.
    EXPECT_EQ(GetParam().members(Page()), std::vector<int>(GetParam().settings.size(), 0));
    EXPECT_EQ(Texts(Page()), shown);
}

TEST_P(EveryModelPageTest, GetIdPutsTheMembersBackOverUnappliedChoices) {
    ChooseEverywhere(Page(), GetParam(), Choice::kLast);
    if (Ulvo() != nullptr) Ulvo()->test_pattern_spin->setValue(7);
    Page().AddTargetId("unit", 0);
    // Adding an id writes the members to the controls, even when it is not the last one. The
    // members were never updated from the choices made above, so the controls fall back to 0.
    EXPECT_EQ(ControlValues(Page(), GetParam()), std::vector<int>(GetParam().settings.size(), 0));
    // The number is no member: it stays as the user left it.
    if (Ulvo() != nullptr) {
        EXPECT_EQ(Ulvo()->test_pattern_spin->value(), 7);
    }
}

INSTANTIATE_TEST_SUITE_P(SelkTarnUlvo, EveryModelPageTest, ::testing::ValuesIn(ModelPageCases()),
                         ModelPageCaseName());

// Start-up texts of the settings boxes, exactly as the user reads them.
TEST_F(ModelPageTest, FirstItemsReadAsTheUserExpects) {
    // The texts follow the order of each page's settings list. Tarn has ten settings but only six
    // texts, because the four flips are check boxes and are skipped.
    const std::pair<int, QStringList> pages[] = {
        {1,
         {"External", "SDI", "Level A", "Compsite + S Video", "7.5IRE", "SMPTE/EBU N10", "1/2ch",
          "0 dBu", "Through"}},
        {2, {"2D", "Normal", "4:3", "Interlace", "1/2ch", "CH1"}},
        {3, {"External", "1080", "OFF", "7.5IRE", "SD", "SD", "SD", "1080i59.94/720p59.94/NTSC"}},
    };
    // No tab is selected here: the controls of all three pages exist and are filled as soon as the
    // window is created.
    for (const auto& [tab, expected] : pages) {
        QStringList shown;
        for (const PageSetting& setting : ModelPageCases()[tab - 1].settings) {
            if (setting.field->kind != korvel::FieldKind::kFlag) {
                shown << Box(PageOf(tab), setting.id).currentText();
            }
        }
        EXPECT_EQ(shown, expected) << tab;
    }
}

// A store starts from Clear, whatever the record held, and a load brings every choice back.
struct StoreCase {
    const char* name;
    int tab;
    Choice choice;
    std::vector<int> ticked;  // check boxes ticked on top of the choice
    // Ignored on the other two pages, whose cases give 0.
    int number;               // Ulvo's test-pattern number
    uint32_t word;
};

void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreTest : public ModelPageTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreTest, WritesTheWordAndLoadingItShowsTheSameChoices) {
    const StoreCase& c = GetParam();
    const ModelPageCase& model = ModelPageCases()[c.tab - 1];
    CDlgTabBase& page = PageOf(c.tab);
    auto* ulvo = qobject_cast<CDlgTabUlvo*>(&page);
    ChooseEverywhere(page, model, c.choice);
    // Has to come after ChooseEverywhere, which with the first choice clears every check box
    // again.
    for (int id : c.ticked) page.Controls().Find<QCheckBox>(id)->setChecked(true);
    if (ulvo != nullptr) ulvo->test_pattern_spin->setValue(c.number);
    const std::vector<int> chosen = ControlValues(page, model);

    KorvelApi api(c.tab);
    // Leftover bits in the record make a store that only merged its fields into the old word fail,
    // since the top byte of every expected word is 0.
    api.settings->settings_word = 0xA5A5A5A5;
    api.settings->extra_word = 7;
    page.StoreSettings(api);
    EXPECT_EQ(api.settings->settings_word, c.word);
    EXPECT_EQ(api.settings->extra_word, 0u);

    // Turns every setting the other way before the load. The number 100 is used by no case, so the
    // spin box has to change as well.
    ChooseEverywhere(page, model, c.choice == Choice::kFirst ? Choice::kLast : Choice::kFirst);
    if (ulvo != nullptr) ulvo->test_pattern_spin->setValue(100);
    page.LoadSettings(api);
    EXPECT_EQ(ControlValues(page, model), chosen);
    if (ulvo != nullptr) {
        EXPECT_EQ(ulvo->test_pattern_spin->text(), QString::number(c.number));
    }
}

// On Tarn, Ch1's vertical flip adds 0x80000 and Ch2's horizontal flip 0x10000; all four together
// make 0xF0000. Ulvo's number goes into bits 16 to 23 less one: 1 leaves them 0, 20 gives 0x13 and
// 255 gives 0xFE. On each page the first items give 0xFFFF in the low 16 bits.
INSTANTIATE_TEST_SUITE_P(
    FirstAndLastItems, StoreTest,
    ::testing::Values(StoreCase{"SelkFirst", 1, Choice::kFirst, {}, 0, 0xFFFF},
                      StoreCase{"SelkLast", 1, Choice::kLast, {}, 0, 0x6E00},
                      StoreCase{"TarnFirst", 2, Choice::kFirst, {}, 0, 0xFFFF},
                      StoreCase{"TarnOnlyCh1VerticalFlip",
                                2,
                                Choice::kFirst,
                                {korvel::res::tarn_ids::kCh1VerticalFlip},
                                0,
                                0x8FFFF},
                      StoreCase{"TarnOnlyCh2HorizontalFlip",
                                2,
                                Choice::kFirst,
                                {korvel::res::tarn_ids::kCh2HorizontalFlip},
                                0,
                                0x1FFFF},
                      StoreCase{"TarnLastAndEveryFlip", 2, Choice::kLast, {}, 0, 0xFF81C},
                      StoreCase{"UlvoFirstNumber1", 3, Choice::kFirst, {}, 1, 0xFFFF},
                      StoreCase{"UlvoFirstNumber20", 3, Choice::kFirst, {}, 20, 0x13FFFF},
                      StoreCase{"UlvoLastNumber255", 3, Choice::kLast, {}, 255, 0xFEF610}),
    [](const ::testing::TestParamInfo<StoreCase>& info) { return info.param.name; });

TEST_F(ModelPageTest, SelksSeventhThroughIsADistinctValue) {
    Select(1);
    auto& selk = static_cast<CDlgTabSelk&>(PageOf(1));
    QComboBox& box = Box(selk, korvel::res::selk_ids::kOperationModeAspect);
    // Four items share this text, so only the index can tell which one is selected.
    for (int index : {0, 6, 7, 8}) EXPECT_EQ(box.itemText(index), QStringLiteral("Through"));
    box.setCurrentIndex(6);
    KorvelApi api(1);
    selk.StoreSettings(api);
    // Bits 12 to 15 hold this setting. The first Through leaves them at 0xF, as the word 0xFFFF of
    // the SelkFirst case shows, while index 6 gives 9.
    EXPECT_EQ((api.settings->settings_word >> 12) & 0xFu, 9u);

    // Starts the load from another item with the same text, so a page that matched by text would
    // stay at 0 and fail.
    box.setCurrentIndex(0);
    selk.LoadSettings(api);
    EXPECT_EQ(box.currentIndex(), 6);
    EXPECT_EQ(selk.operation_mode, 6);
}

class UlvoNumberTest : public ModelPageTest {
  protected:
    void SetUp() override {
        ModelPageTest::SetUp();
        Select(3);
    }
    CDlgTabUlvo& Ulvo() const { return static_cast<CDlgTabUlvo&>(PageOf(3)); }
    QSpinBox& Spin() const { return *Ulvo().test_pattern_spin; }
};

TEST_F(UlvoNumberTest, StartsAt1AndTheArrowsStopAt1And255) {
    EXPECT_EQ(Spin().text(), QStringLiteral("1"));
    // The number box and its up-down control are one control.
    EXPECT_EQ(Ulvo().GetDlgItem(korvel::res::ulvo_ids::kTestPatternEdit), &Spin());
    QTest::keyClick(&Spin(), Qt::Key_Down);
    EXPECT_EQ(Spin().value(), 1);
    // From 254 the first key press reaches 255 and the second must change nothing; going round to
    // 1 would fail.
    Spin().setValue(254);
    QTest::keyClick(&Spin(), Qt::Key_Up);
    QTest::keyClick(&Spin(), Qt::Key_Up);
    EXPECT_EQ(Spin().value(), 255);
}

TEST_F(UlvoNumberTest, TypingANumberPast255IsRefused) {
    Spin().setValue(9);
    // Selects the 9 so that the typed digits replace it; otherwise they would be added to it.
    QTest::keyClick(&Spin(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&Spin(), QStringLiteral("256"));
    EXPECT_NE(Spin().text(), QStringLiteral("256"));
    KorvelApi api(3);
    Ulvo().StoreSettings(api);
    // Whatever the box kept, it is a number the word holds and reads back unchanged.
    const uint32_t stored = (api.settings->settings_word >> 16) & 0xFFu;
    // The word holds the number less one, so 0xFF would mean 256, which is past the box's range of
    // 1 to 255.
    EXPECT_NE(stored, 0xFFu);
    EXPECT_EQ(static_cast<int>(stored) + 1, Spin().value());
}

TEST_F(UlvoNumberTest, TheUnnamedPatternReadsAsNumber1) {
    KorvelApi api(3);
    // Sets bits 16 to 23 to 0xFF, which would be number 256 by the usual rule and has no place in
    // the box.
    api.settings->settings_word = 0xFFFFFF;
    // Moves the box away from 1, so that the 1 expected below comes from the load and not from
    // start-up.
    Spin().setValue(40);
    Ulvo().LoadSettings(api);
    EXPECT_EQ(Spin().text(), QStringLiteral("1"));
}

}  // namespace
