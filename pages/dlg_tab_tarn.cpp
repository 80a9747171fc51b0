/*
 * Carries ten settings between the settings record and the page's controls by way of int members.
 * The page supplies its ids and a table, while shared templates do the looping. A load must fill
 * the members before the controls are refreshed, and a store must read the controls before the
 * record is written.
 */
#include "pages/dlg_tab_tarn.h"

#include "models/tarn_layout.h"
#include "models/tarn_settings.h"
#include "pages/indicator_bits.h"
#include "res/control_ids.h"

namespace ids = korvel::res::tarn_ids;
namespace fields = korvel::tarn;

namespace {

// The indicator set holds VIDEO alone, the value 2, though ids for all four indicators are given.
constexpr korvel::pages::CommonPageIds kTarnIds{ids::kTargetIdBox,    ids::kRefIndicator,
                                                ids::kVideoIndicator, ids::kPllIndicator,
                                                ids::kAudioIndicator, korvel::pages::kVideoBit};

}  // namespace

// clang-format off
const std::array<korvel::pages::SettingControl<CDlgTabTarn>, 10> CDlgTabTarn::kSettingControls = {{
    {ids::kStructure3D, &CDlgTabTarn::structure_3d, &fields::kStructure3D},
    {ids::kFlagDisable3D, &CDlgTabTarn::flag_disable_3d, &fields::kFlagDisable3D},
    {ids::kWideScreenFlagSd, &CDlgTabTarn::wide_screen_flag_sd, &fields::kWideScreenFlagSd},
    {ids::kProgressiveFlagSd, &CDlgTabTarn::progressive_flag_sd, &fields::kProgressiveFlagSd},
    {ids::kAudioChannel, &CDlgTabTarn::audio_channel, &fields::kAudioChannel},
    {ids::kChannelSelect, &CDlgTabTarn::channel_select, &fields::kChannelSelect},
    {ids::kCh1VerticalFlip, &CDlgTabTarn::ch1_vertical_flip, &fields::kCh1VerticalFlip},
    {ids::kCh1HorizontalFlip, &CDlgTabTarn::ch1_horizontal_flip, &fields::kCh1HorizontalFlip},
    {ids::kCh2VerticalFlip, &CDlgTabTarn::ch2_vertical_flip, &fields::kCh2VerticalFlip},
    {ids::kCh2HorizontalFlip, &CDlgTabTarn::ch2_horizontal_flip, &fields::kCh2HorizontalFlip},
}};
// clang-format on

CDlgTabTarn::CDlgTabTarn(QWidget* parent) : CDlgTabBase(kTarnIds, parent) {}

void CDlgTabTarn::InitControls() {
    InitIndicators();
}

void CDlgTabTarn::LoadSettings(KorvelApi& api) {
    LoadSettingMembers(*this, kSettingControls, *api.settings);
    UpdateData(false);
}

void CDlgTabTarn::StoreSettings(KorvelApi& api) {
    // Without this the members would still hold the values of the last exchange, not what the user
    // has chosen since.
    UpdateData(true);
    api.settings->tarn->Clear();
    StoreSettingMembers(*this, kSettingControls, *api.settings);
}

void CDlgTabTarn::DoDataExchange(korvel::ui::DataExchange& dx) {
    // The same calls serve both directions: UpdateData(false) sends the members to the controls
    // and UpdateData(true) brings them back.
    ExchangeSettingControls(dx, *this, kSettingControls);
    ExchangeCommonControls(dx);
}
