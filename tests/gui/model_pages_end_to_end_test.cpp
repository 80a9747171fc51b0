/*
 * Runs the window's commands on the three model pages against the simulated library, once per row
 * of ModelPageCases. Each test selects the page's tab, resets the bench, and then works from both
 * sides: it sets controls and asks korvel-sim what the unit holds, or shapes the unit and looks at
 * the page. The extra steps for Ulvo's number are skipped wherever UlvoNumber returns null.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSpinBox>
#include <string>

#include "pages/dlg_tab_ulvo.h"
#include "res/control_ids.h"
#include "tests/gui/model_page_cases.h"
#include "tests/gui/sim_window_fixture.h"

namespace {

namespace main_ids = korvel::res::main_ids;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The six commands on the Selk, Tarn and Ulvo tabs against the simulated library, each test on
// a bench of its own that korvel-sim shapes and inspects.
class ModelPageEndToEndTest : public SimWindowTest,
                              public ::testing::WithParamInterface<ModelPageCase> {
  protected:
    // The base set-up comes first because it creates the window. The tab handler is called by hand
    // once the selection has moved, and the bench is reset last so that the test starts from known
    // units.
    void SetUp() override {
        SimWindowTest::SetUp();
        dlg->TabCtrl()->SetCurSel(GetParam().tab);
        dlg->OnTabSelChange();
        Sim("reset");
    }
    // Gives the bench's name for a unit, such as selk:0 for the first Selk.
    std::string Unit(int index) const {
        return std::string(GetParam().sim_model) + ":" + std::to_string(index);
    }
    CDlgTabBase& Page() const { return *dlg->PageOfTab(GetParam().tab); }
    // The word of the last item everywhere, every flip ticked and Ulvo's number 20.
    const char* LastItemsWord() const {
        // Indexed by tab - 1, so the order is Selk, Tarn, Ulvo. Ulvo's number is stored less one
        // in bits 16 to 23, so 20 appears as 0x13; Tarn's four ticked flips are the 0xf in bits 16
        // to 19.
        const char* words[] = {"0x00006e00", "0x000ff81c", "0x0013f610"};
        return words[GetParam().tab - 1];
    }
    std::vector<int> LastItems() const {
        std::vector<int> last;
        for (const PageSetting& setting : GetParam().settings) {
            // The size is cast before the subtraction, so an empty list would give -1 and not a
            // huge unsigned number. For a flag the result matches a ticked box only if its field
            // lists two choices.
            last.push_back(static_cast<int>(setting.field->choices.size()) - 1);
        }
        return last;
    }
    // Null on the Selk and Tarn pages, which callers use as the test for Ulvo.
    QSpinBox* UlvoNumber() const {
        auto* ulvo = qobject_cast<CDlgTabUlvo*>(&Page());
        return ulvo != nullptr ? ulvo->test_pattern_spin : nullptr;
    }

    QTemporaryDir bench_dir;
    std::string bench;
};

TEST_P(ModelPageEndToEndTest, ApplyPutsTheWordOnTheUnitAndReadBringsItBack) {
    ChooseEverywhere(Page(), GetParam(), Choice::kLast);
    if (UlvoNumber() != nullptr) UlvoNumber()->setValue(20);
    Click(main_ids::kApply);
    ASSERT_THAT(MessageTexts(), IsEmpty());
    EXPECT_THAT(Sim("show " + Unit(0)),
                ::testing::ContainsRegex(std::string("word 0 +") + LastItemsWord()));

    // Moves the controls away from what was applied, so that the read has something to restore.
    ChooseEverywhere(Page(), GetParam(), Choice::kFirst);
    if (UlvoNumber() != nullptr) UlvoNumber()->setValue(1);
    Click(main_ids::kRead);
    EXPECT_THAT(MessageTexts(), IsEmpty());
    EXPECT_EQ(ControlValues(Page(), GetParam()), LastItems());
    if (UlvoNumber() != nullptr) {
        EXPECT_EQ(UlvoNumber()->text(), QStringLiteral("20"));
    }
}

TEST_P(ModelPageEndToEndTest, StatusLightsTheShownIndicatorAndVersionNamesTheFirmware) {
    const QColor lit(0, 255, 0);
    const QColor unlit(0, 96, 0);
    // Each word sets one bit only, so a page that swapped its two indicators would fail in both
    // rounds.
    for (const char* status : {"0x1", "0x2"}) {
        Sim("set " + Unit(0) + " --status " + status);
        Click(main_ids::kStatus);
        const bool ref = std::string(status) == "0x1";
        if (GetParam().ref_shown) {
            EXPECT_EQ(Page().ref_indicator->palette().color(QPalette::Base), ref ? lit : unlit);
        }
        if (GetParam().video_shown) {
            EXPECT_EQ(Page().video_indicator->palette().color(QPalette::Base), ref ? unlit : lit);
        }
    }
    EXPECT_THAT(MessageTexts(), IsEmpty());
    Sim("set " + Unit(0) + " --firmware 3.4.5");
    Click(main_ids::kVersion);
    ExpectOnlyMessage("3.4.5");
}

TEST_P(ModelPageEndToEndTest, SetIdNamesTheUnitAndGetIdListsEveryUnitSorted) {
    Page().target_id_box->setEditText(QStringLiteral("zeta"));
    Click(main_ids::kSetId);
    // No confirmation is expected here, unlike the change from old to new on the Rimo page.
    EXPECT_THAT(MessageTexts(), IsEmpty());
    EXPECT_THAT(Sim("show " + Unit(0)), HasSubstr("\"zeta\""));

    // The second unit gets a firmware text and a settings word of its own, so the replies below
    // show which unit was asked.
    Sim(std::string("add ") + GetParam().sim_model +
        " --id alpha --firmware 9.8.7 --word 0=" + LastItemsWord());
    Click(main_ids::kGetId);
    EXPECT_THAT(MessageTexts(), IsEmpty());
    QComboBox& box = *Page().target_id_box;
    box.hidePopup();
    // The bench holds zeta first; the box sorts.
    EXPECT_EQ(Items(box), QStringList({"alpha", "zeta"}));

    // With two units attached only the target ID tells them apart.
    box.setCurrentIndex(0);
    // Index 0 is alpha after sorting, although it was attached second.
    Click(main_ids::kVersion);
    ExpectOnlyMessage("9.8.7");
    messages->Forget();
    Click(main_ids::kRead);
    EXPECT_THAT(MessageTexts(), IsEmpty());
    // This test never set the controls to their last items, so these values must have come from
    // alpha's word.
    EXPECT_EQ(ControlValues(Page(), GetParam()), LastItems());
}

INSTANTIATE_TEST_SUITE_P(SelkTarnUlvo, ModelPageEndToEndTest, ::testing::ValuesIn(ModelPageCases()),
                         ModelPageCaseName());

}  // namespace
