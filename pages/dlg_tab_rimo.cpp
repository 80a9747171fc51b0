#include "pages/dlg_tab_rimo.h"

#include <array>
#include <span>
#include <string_view>

#include "device/command_texts.h"
#include "models/rimo_layout.h"
#include "models/rimo_settings.h"
#include "pages/indicator_bits.h"
#include "res/control_ids.h"
#include "ui/spin_position.h"
#include "ui/utf8_text.h"
#include "ui/window_text.h"

namespace ids = korvel::res::rimo_ids;
namespace fields = korvel::rimo;

namespace {

constexpr korvel::pages::CommonPageIds kRimoIds{
    ids::kTargetIdBox,  ids::kRefIndicator,   ids::kVideoIndicator,
    ids::kPllIndicator, ids::kAudioIndicator, korvel::pages::kRefBit | korvel::pages::kVideoBit};

// A combo box whose caption and items follow the video input mode: its caption static, the
// members bound to both, and which of the mode's texts it shows.
struct RelabelledControl {
    int combo_id;
    int caption_id;
    korvel::ui::ComboBox* CDlgTabRimo::*combo;
    QString CDlgTabRimo::*caption;
    std::string_view fields::InputMeaning::*caption_text;
    std::span<const std::string_view> fields::InputMeaning::*item_texts;
};

constexpr std::array<RelabelledControl, 2> kRelabelledControls = {{
    {ids::kSetupOrPeak, ids::kSetupCaption, &CDlgTabRimo::setup_combo, &CDlgTabRimo::setup_caption,
     &fields::InputMeaning::setup_caption, &fields::InputMeaning::setup_texts},
    {ids::kComponentOrRetiming, ids::kComponentCaption, &CDlgTabRimo::component_combo,
     &CDlgTabRimo::component_caption, &fields::InputMeaning::component_caption,
     &fields::InputMeaning::component_texts},
}};

// Puts the two texts in place of the box's two items, keeping their positions and the box's
// selection: the stored bit stays, only its text changes.
void ReplaceItems(korvel::ui::ComboBox& box, std::span<const std::string_view> texts) {
    const int selected = box.currentIndex();
    box.DeleteString(0);
    box.InsertString(0, korvel::ui::FromUtf8(texts[0]));
    box.DeleteString(1);
    box.InsertString(1, korvel::ui::FromUtf8(texts[1]));
    box.setCurrentIndex(selected);
}

}  // namespace

// clang-format off
const std::array<korvel::pages::SettingControl<CDlgTabRimo>, 13> CDlgTabRimo::kSettingControls = {{
    {ids::kVideoInputMode, &CDlgTabRimo::video_input_mode, &fields::kVideoInputMode},
    {ids::kAudioInputMode, &CDlgTabRimo::audio_input_mode, &fields::kAudioInputMode},
    {ids::kSetupOrPeak, &CDlgTabRimo::setup_or_peak, &fields::kSdSetupLevelOrPeakCorrection},
    {ids::kComponentOrRetiming, &CDlgTabRimo::component_or_retiming,
     &fields::kComponentLevelOrRetimingMode},
    {ids::kReference, &CDlgTabRimo::reference, &fields::kReference},
    {ids::kAudioInputLevel, &CDlgTabRimo::audio_input_level, &fields::kAnalogAudioInputLevel},
    {ids::kUpConvertMode, &CDlgTabRimo::up_convert_mode, &fields::kUpConvertMode},
    {ids::kDisplayMode, &CDlgTabRimo::display_mode, &fields::kDisplayMode},
    {ids::kImageEnhance, &CDlgTabRimo::image_enhance, &fields::kImageEnhanceProcessor},
    {ids::kStreamClean, &CDlgTabRimo::stream_clean, &fields::kStreamCleanProcessor},
    {ids::kSdi3GMapping, &CDlgTabRimo::sdi_3g_mapping, &fields::kSdi3GMapping},
    {ids::kRgbRangeAdjust, &CDlgTabRimo::rgb_range_adjust, &fields::kRgbInputRangeAdjustment},
    {ids::kRetimingEnable, &CDlgTabRimo::retiming_enable, &fields::kRetiming60HzEnable},
}};
// clang-format on

CDlgTabRimo::CDlgTabRimo(QWidget* parent) : CDlgTabBase(kRimoIds, parent) {}

bool CDlgTabRimo::OnInitDialog() {
    const bool result = CDlgTabBase::OnInitDialog();
    auto* video_input = Controls().Find<QComboBox>(ids::kVideoInputMode);
    // Any new selection, a Read's included, relabels at once, so the captions never name another
    // meaning than the mode shown. This runs inside a load exchange too, so it exchanges nothing.
    connect(video_input, &QComboBox::currentIndexChanged, this, &CDlgTabRimo::Relabel);
    connect(video_input, &QComboBox::activated, this, &CDlgTabRimo::OnSelChangeVideoInputMode);
    return result;
}

void CDlgTabRimo::DoDataExchange(korvel::ui::DataExchange& dx) {
    ExchangeSettingControls(dx, *this, kSettingControls);
    dx.Control(ids::kHPositionSpin, h_position_spin);
    dx.RadioIndex(ids::kPreset1, preset_sel);
    ExchangeCommonControls(dx);
    // Both captions, then both boxes as controls: the order tab and exchange rely on.
    for (const RelabelledControl& control : kRelabelledControls) {
        dx.Text(control.caption_id, this->*control.caption);
    }
    for (const RelabelledControl& control : kRelabelledControls) {
        dx.Control(control.combo_id, this->*control.combo);
    }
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
    LoadSettingMembers(*this, kSettingControls, *api.settings);
    korvel::ui::SetSpinPosition(*h_position_spin, api.settings->rimo->GetHorizontalPosition());
    UpdateData(false);
}

void CDlgTabRimo::StoreSettings(KorvelApi& api) {
    UpdateData(true);
    auto& rimo = *api.settings->rimo;
    rimo.Clear();
    StoreSettingMembers(*this, kSettingControls, *api.settings);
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
    if (!fields::IsKnownInput(video_input_mode)) return;
    Relabel(video_input_mode);
    UpdateData(false);
}

void CDlgTabRimo::Relabel(int mode) {
    // No selection keeps the texts it had.
    if (!fields::IsKnownInput(mode)) return;
    const fields::InputMeaning& meaning = fields::MeaningFor(mode);
    for (const RelabelledControl& control : kRelabelledControls) {
        this->*control.caption = korvel::ui::FromUtf8(meaning.*control.caption_text);
        korvel::ui::SetWindowText(*GetDlgItem(control.caption_id), this->*control.caption);
        ReplaceItems(*(this->*control.combo), meaning.*control.item_texts);
    }
}
