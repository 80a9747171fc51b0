#include "tests/gui/model_page_cases.h"

#include <QCheckBox>
#include <QComboBox>

#include "pages/dlg_tab_selk.h"
#include "pages/dlg_tab_tarn.h"
#include "pages/dlg_tab_ulvo.h"

namespace {

template <class Page, std::size_t N>
std::vector<PageSetting> SettingsOf(const std::array<SettingControl<Page>, N>& controls) {
    std::vector<PageSetting> settings;
    for (const SettingControl<Page>& control : controls) {
        settings.push_back({control.id, control.field});
    }
    return settings;
}

template <class Page>
std::vector<int> MembersOf(const CDlgTabBase& base) {
    const auto& page = static_cast<const Page&>(base);
    std::vector<int> values;
    for (const SettingControl<Page>& control : Page::kSettingControls) {
        values.push_back(page.*control.member);
    }
    return values;
}

bool IsCheckBox(const PageSetting& setting) {
    return setting.field->kind == korvel::FieldKind::kFlag;
}

}  // namespace

const std::vector<ModelPageCase>& ModelPageCases() {
    static const std::vector<ModelPageCase> cases = {
        {"Selk", "selk", 1, SettingsOf(CDlgTabSelk::kSettingControls), true, true,
         &MembersOf<CDlgTabSelk>},
        {"Tarn", "tarn", 2, SettingsOf(CDlgTabTarn::kSettingControls), false, true,
         &MembersOf<CDlgTabTarn>},
        {"Ulvo", "ulvo", 3, SettingsOf(CDlgTabUlvo::kSettingControls), true, false,
         &MembersOf<CDlgTabUlvo>},
    };
    return cases;
}

void PrintTo(const ModelPageCase& model, std::ostream* os) {
    *os << model.name;
}

void ChooseEverywhere(const CDlgTabBase& page, const ModelPageCase& model, Choice choice) {
    for (const PageSetting& setting : model.settings) {
        if (IsCheckBox(setting)) {
            page.Controls().Find<QCheckBox>(setting.id)->setChecked(choice == Choice::kLast);
        } else {
            auto* box = page.Controls().Find<QComboBox>(setting.id);
            box->setCurrentIndex(choice == Choice::kLast ? box->count() - 1 : 0);
        }
    }
}

std::vector<int> ControlValues(const CDlgTabBase& page, const ModelPageCase& model) {
    std::vector<int> values;
    for (const PageSetting& setting : model.settings) {
        if (IsCheckBox(setting)) {
            values.push_back(page.Controls().Find<QCheckBox>(setting.id)->isChecked() ? 1 : 0);
        } else {
            values.push_back(page.Controls().Find<QComboBox>(setting.id)->currentIndex());
        }
    }
    return values;
}
