/*
 * Moves eight settings and a test-pattern number between the settings record and the page. The
 * eight pass through int members and a shared table, while the number bypasses both and lives in
 * the spin box itself. Data exchange must therefore have bound the spin box before the page is
 * initialised, loaded or stored.
 */
#include "pages/dlg_tab_ulvo.h"

#include "models/field_layout.h"
#include "models/ulvo_layout.h"
#include "models/ulvo_settings.h"
#include "pages/indicator_bits.h"
#include "res/control_ids.h"
#include "ui/spin_position.h"

namespace ids = korvel::res::ulvo_ids;
namespace fields = korvel::ulvo;

namespace {

// The indicator set holds REF alone, the value 1; the other three ids are still passed.
constexpr korvel::pages::CommonPageIds kUlvoIds{ids::kTargetIdBox,    ids::kRefIndicator,
                                                ids::kVideoIndicator, ids::kPllIndicator,
                                                ids::kAudioIndicator, korvel::pages::kRefBit};

}  // namespace

// clang-format off
const std::array<korvel::pages::SettingControl<CDlgTabUlvo>, 8> CDlgTabUlvo::kSettingControls = {{
    {ids::kReference, &CDlgTabUlvo::reference, &fields::kReference},
    {ids::kHdFormat, &CDlgTabUlvo::hd_format, &fields::kHdFormat},
    {ids::kTestPattern, &CDlgTabUlvo::test_pattern, &fields::kTestPattern},
    {ids::kSdSetupLevel, &CDlgTabUlvo::sd_setup_level, &fields::kSdSetupLevel},
    {ids::kLineA, &CDlgTabUlvo::line_a, &fields::kLineA},
    {ids::kLineB, &CDlgTabUlvo::line_b, &fields::kLineB},
    {ids::kLineC, &CDlgTabUlvo::line_c, &fields::kLineC},
    {ids::kOutputFormat, &CDlgTabUlvo::output_format, &fields::kOutputFormat},
}};
// clang-format on

CDlgTabUlvo::CDlgTabUlvo(QWidget* parent) : CDlgTabBase(kUlvoIds, parent) {}

void CDlgTabUlvo::InitControls() {
    // 1..255, the numbers the word can hold: a 256 would be stored as 255 and read back as 1.
    const korvel::ValueRange numbers = korvel::RangeOf(fields::kTestPatternNumber);
    test_pattern_spin->setRange(numbers.min, numbers.max);
    test_pattern_spin->setValue(1);
    InitIndicators();
}

void CDlgTabUlvo::LoadSettings(KorvelApi& api) {
    LoadSettingMembers(*this, kSettingControls, *api.settings);
    // Written straight to the widget, because the UpdateData(false) below carries the members and
    // not this number.
    korvel::ui::SetSpinPosition(*test_pattern_spin, api.settings->ulvo->GetTestPatternNumber());
    UpdateData(false);
}

void CDlgTabUlvo::StoreSettings(KorvelApi& api) {
    UpdateData(true);
    auto& ulvo = *api.settings->ulvo;
    // Has to precede both the table's fields and the number set last, which it would otherwise
    // wipe.
    ulvo.Clear();
    StoreSettingMembers(*this, kSettingControls, *api.settings);
    // The spin box keeps its last valid number while its edit holds something it refuses, and
    // its range keeps that number within eight bits.
    ulvo.SetTestPatternNumber(static_cast<uint8_t>(test_pattern_spin->value()));
}

void CDlgTabUlvo::DoDataExchange(korvel::ui::DataExchange& dx) {
    ExchangeSettingControls(dx, *this, kSettingControls);
    // Binds the pointer, not the number: test_pattern_spin is null until the first exchange has
    // run.
    dx.Control(ids::kTestPatternSpin, test_pattern_spin);
    ExchangeCommonControls(dx);
}
