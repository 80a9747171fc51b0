#ifndef KORVEL_PAGES_SETTING_CONTROL_H
#define KORVEL_PAGES_SETTING_CONTROL_H

#include <array>
#include <cstddef>

#include "device/korvel_settings.h"
#include "models/field_layout.h"
#include "models/settings_fields.h"
#include "ui/data_exchange.h"

namespace korvel::pages {

// One settings control of a page: its id, the member that holds its value and the field of the
// settings word the value stands for. A page's table of these, in exchange order, drives its
// load, store and data exchange, so the pages differ in data only.
template <class Page>
struct SettingControl {
    int id;
    int Page::*member;
    const korvel::FieldLayout* field;
};

// Flags are check boxes; every other field is a combo box exchanged by its selected index.
template <class Page, std::size_t N>
void ExchangeSettingControls(ui::DataExchange& dx, Page& page,
                             const std::array<SettingControl<Page>, N>& controls) {
    for (const SettingControl<Page>& control : controls) {
        int& value = page.*control.member;
        if (control.field->kind == korvel::FieldKind::kFlag) {
            dx.Check(control.id, value);
        } else {
            dx.ComboIndex(control.id, value);
        }
    }
}

template <class Page, std::size_t N>
void LoadSettingMembers(Page& page, const std::array<SettingControl<Page>, N>& controls,
                        const KorvelApi::KorvelSettings& settings) {
    for (const SettingControl<Page>& control : controls) {
        page.*control.member = korvel::GetField(settings, *control.field);
    }
}

// The record's words must have been cleared first, so no bit of an earlier read survives.
template <class Page, std::size_t N>
void StoreSettingMembers(const Page& page, const std::array<SettingControl<Page>, N>& controls,
                         KorvelApi::KorvelSettings& settings) {
    for (const SettingControl<Page>& control : controls) {
        korvel::SetField(settings, *control.field, page.*control.member);
    }
}

}  // namespace korvel::pages

#endif
