#include "pages/dlg_tab_rimo.h"

#include <span>
#include <string_view>

#include "device/command_texts.h"
#include "models/rimo_layout.h"
#include "models/rimo_settings.h"
#include "res/control_ids.h"
#include "ui/spin_position.h"
#include "ui/utf8_text.h"

namespace ids = res::rimo_ids;

namespace {

constexpr CommonPageIds kRimoIds{ids::kTargetIdBox,  ids::kRefIndicator,   ids::kVideoIndicator,
                                 ids::kPllIndicator, ids::kAudioIndicator, kRefBit | kVideoBit};

// Puts the two texts in place of the box's two items, keeping their positions.
void ReplaceItems(ui::ComboBox& box, std::span<const std::string_view> texts) {
    box.DeleteString(0);
    box.InsertString(0, ui::FromUtf8(texts[0]));
    box.DeleteString(1);
    box.InsertString(1, ui::FromUtf8(texts[1]));
}

}  // namespace

CDlgTabRimo::CDlgTabRimo(QWidget* parent) : CDlgTabBase(kRimoIds, parent) {}

bool CDlgTabRimo::OnInitDialog() {
    const bool result = CDlgTabBase::OnInitDialog();
    // Only a choice the user makes relabels; loading a mode does not.
    connect(Controls().Find<QComboBox>(ids::kVideoInputMode), &QComboBox::activated, this,
            &CDlgTabRimo::OnSelChangeVideoInputMode);
    return result;
}

void CDlgTabRimo::DoDataExchange(ui::DataExchange& dx) {
    dx.ComboIndex(ids::kVideoInputMode, video_input_mode);
    dx.ComboIndex(ids::kAudioInputMode, audio_input_mode);
    dx.ComboIndex(ids::kSetupOrPeak, setup_or_peak);
    dx.ComboIndex(ids::kComponentOrRetiming, component_or_retiming);
    dx.ComboIndex(ids::kReference, reference);
    dx.ComboIndex(ids::kAudioInputLevel, audio_input_level);
    dx.ComboIndex(ids::kUpConvertMode, up_convert_mode);
    dx.ComboIndex(ids::kDisplayMode, display_mode);
    dx.ComboIndex(ids::kImageEnhance, image_enhance);
    dx.ComboIndex(ids::kStreamClean, stream_clean);
    dx.ComboIndex(ids::kSdi3GMapping, sdi_3g_mapping);
    dx.ComboIndex(ids::kRgbRangeAdjust, rgb_range_adjust);
    dx.ComboIndex(ids::kRetimingEnable, retiming_enable);
    dx.Control(ids::kHPositionSpin, h_position_spin);
    dx.RadioIndex(ids::kPreset1, preset_sel);
    ExchangeCommonControls(dx);
    dx.Text(ids::kSetupCaption, setup_caption);
    dx.Text(ids::kComponentCaption, component_caption);
    dx.Control(ids::kSetupOrPeak, setup_combo);
    dx.Control(ids::kComponentOrRetiming, component_combo);
    dx.Control(ids::kPresetBox, preset_box);
}

void CDlgTabRimo::InitControls() {
    InitIndicators();
    h_position_spin->setRange(-128, 127);
    h_position_spin->setValue(0);
    // Tips show even while the window is not the active one.
    tooltip.Create(this, true);
    tooltip.AddTool(GetDlgItem(ids::kRetimingEnable),
                    QStringLiteral("enable \"refer 60Hz Retiming mode\""));
    preset_box->setText(QStringLiteral("Current Preset #"));
}

void CDlgTabRimo::LoadSettings(KorvelApi& api) {
    const auto& rimo = *api.settings->rimo;
    video_input_mode = rimo.GetVideoInputMode();
    audio_input_mode = rimo.GetAudioInputMode();
    setup_or_peak = rimo.GetSdSetupLevelOrPeakCorrection();
    component_or_retiming = rimo.GetComponentLevelOrRetimingMode();
    reference = rimo.GetReference();
    audio_input_level = rimo.GetAnalogAudioInputLevel();
    up_convert_mode = rimo.GetUpConvertMode();
    display_mode = rimo.GetDisplayMode();
    image_enhance = rimo.GetImageEnhanceProcessor();
    stream_clean = rimo.GetStreamCleanProcessor();
    sdi_3g_mapping = rimo.GetSdi3GMapping();
    rgb_range_adjust = rimo.GetRgbInputRangeAdjustment();
    retiming_enable = rimo.GetRetiming60HzEnable();
    ui::SetSpinPosition(*h_position_spin, rimo.GetHorizontalPosition());
    UpdateData(false);
}

void CDlgTabRimo::StoreSettings(KorvelApi& api) {
    UpdateData(true);
    auto& rimo = *api.settings->rimo;
    rimo.Clear();
    rimo.SetVideoInputMode(video_input_mode);
    rimo.SetAudioInputMode(audio_input_mode);
    rimo.SetSdSetupLevelOrPeakCorrection(setup_or_peak);
    rimo.SetComponentLevelOrRetimingMode(component_or_retiming);
    rimo.SetReference(reference);
    rimo.SetAnalogAudioInputLevel(audio_input_level);
    rimo.SetUpConvertMode(up_convert_mode);
    rimo.SetDisplayMode(display_mode);
    rimo.SetImageEnhanceProcessor(image_enhance);
    rimo.SetStreamCleanProcessor(stream_clean);
    rimo.SetSdi3GMapping(sdi_3g_mapping);
    rimo.SetRgbInputRangeAdjustment(rgb_range_adjust);
    rimo.SetRetiming60HzEnable(retiming_enable);
    // The spin box keeps its last valid position while its edit holds something it refuses.
    rimo.SetHorizontalPosition(h_position_spin->value());
}

uint8_t CDlgTabRimo::GetPresetSelection() {
    UpdateData(true);
    return static_cast<uint8_t>(preset_sel);
}

void CDlgTabRimo::ShowPresetNumber(int32_t preset_no) {
    preset_box->setText(QString::fromStdString(korvel::PresetNumberText(preset_no)));
    UpdateData(false);
}

void CDlgTabRimo::OnSelChangeVideoInputMode() {
    UpdateData(true);
    if (!korvel::rimo::IsKnownInput(video_input_mode)) return;
    const korvel::rimo::InputMeaning& meaning = korvel::rimo::MeaningFor(video_input_mode);
    setup_caption = ui::FromUtf8(meaning.setup_caption);
    component_caption = ui::FromUtf8(meaning.component_caption);
    ReplaceItems(*setup_combo, meaning.setup_texts);
    ReplaceItems(*component_combo, meaning.component_texts);
    // The boxes get back their selected index: the stored bit stays, only its text changes.
    UpdateData(false);
}
