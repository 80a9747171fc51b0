/*
 * Moves nine settings between the shared settings record and the page's controls, with int members
 * as the stopover. One table pairs each control id with a member and a field, and load, store and
 * data exchange all walk it. Loading fills the members and then refreshes the controls; storing
 * reads the controls back and then writes the record.
 */
#include "pages/dlg_tab_selk.h"

#include "models/selk_layout.h"
#include "models/selk_settings.h"
#include "pages/indicator_bits.h"
#include "res/control_ids.h"

namespace ids = korvel::res::selk_ids;
namespace fields = korvel::selk;

namespace {

// REF and VIDEO make up the indicator set (1 | 2 = 3); the ids of PLL and AUDIO are handed over
// all the same.
constexpr korvel::pages::CommonPageIds kSelkIds{
    ids::kTargetIdBox,  ids::kRefIndicator,   ids::kVideoIndicator,
    ids::kPllIndicator, ids::kAudioIndicator, korvel::pages::kRefBit | korvel::pages::kVideoBit};

}  // namespace

// clang-format off
const std::array<korvel::pages::SettingControl<CDlgTabSelk>, 9> CDlgTabSelk::kSettingControls = {{
    {ids::kReference, &CDlgTabSelk::reference, &fields::kReference},
    {ids::kInput, &CDlgTabSelk::input, &fields::kInput},
    {ids::kSdi3GMapping, &CDlgTabSelk::sdi_3g_mapping, &fields::kSdi3GMapping},
    {ids::kAnalogVideoSd, &CDlgTabSelk::analog_video_sd, &fields::kAnalogVideoSd},
    {ids::kSdSetupLevel, &CDlgTabSelk::sd_setup_level, &fields::kSdSetupLevel},
    {ids::kComponentLevel, &CDlgTabSelk::component_level, &fields::kComponentLevel},
    {ids::kAudioChannel, &CDlgTabSelk::audio_channel, &fields::kAudioChannel},
    {ids::kAudioOutputLevel, &CDlgTabSelk::audio_output_level, &fields::kAnalogAudioOutputLevel},
    {ids::kOperationModeAspect, &CDlgTabSelk::operation_mode, &fields::kOperationModeAspect},
}};
// clang-format on

CDlgTabSelk::CDlgTabSelk(QWidget* parent) : CDlgTabBase(kSelkIds, parent) {}

void CDlgTabSelk::InitControls() {
    InitIndicators();
}

void CDlgTabSelk::LoadSettings(KorvelApi& api) {
    LoadSettingMembers(*this, kSettingControls, *api.settings);
    UpdateData(false);
}

void CDlgTabSelk::StoreSettings(KorvelApi& api) {
    UpdateData(true);
    // Clearing has to come before the members are written, or it would wipe the values just
    // stored.
    api.settings->selk->Clear();
    StoreSettingMembers(*this, kSettingControls, *api.settings);
}

void CDlgTabSelk::DoDataExchange(korvel::ui::DataExchange& dx) {
    ExchangeSettingControls(dx, *this, kSettingControls);
    ExchangeCommonControls(dx);
}
