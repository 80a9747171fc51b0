#include "pages/dlg_tab_base.h"

#include "device/korvel_status.h"
#include "pages/indicator_bits.h"
#include "res/dialog_templates.h"
#include "ui/utf8_text.h"

namespace {

// A screen reader cannot see green: the indicator also says in words what its colour shows.
void DescribeIndicator(QLineEdit& indicator, korvel::ui::ColorRef color) {
    const QString state =
        color == CDlgTabBase::kLitColor ? QStringLiteral("on") : QStringLiteral("off");
    // Setting the description notifies assistive software, so an unchanged state is skipped and
    // repeated status reads stay quiet.
    if (indicator.accessibleDescription() != state) indicator.setAccessibleDescription(state);
}

}  // namespace

CDlgTabBase::CDlgTabBase(const korvel::pages::CommonPageIds& ids, QWidget* parent)
    : korvel::ui::ChildDialog(korvel::res::PageBaseTemplate(), parent), ids_(ids) {}

CDlgTabBase::~CDlgTabBase() = default;

// Needs a valid api.status. The AUDIO and PLL colours are not touched here and keep their earlier
// values.
void CDlgTabBase::ShowStatus(KorvelApi& api) {
    ref_color = api.status->GetRefStatus() ? kLitColor : kUnlitColor;
    video_color = api.status->GetVideoStatus() ? kLitColor : kUnlitColor;
    DescribeIndicator(*ref_indicator, ref_color);
    DescribeIndicator(*video_indicator, video_color);
    // The new colours appear only when the controls are painted again.
    Invalidate();
}

uint8_t CDlgTabBase::GetPresetSelection() {
    return 0;
}

void CDlgTabBase::ShowPresetNumber(int32_t) {}

void CDlgTabBase::ClearTargetIds() {
    target_id_box->ResetContent();
    UpdateData(false);
}

std::string CDlgTabBase::GetTargetId() {
    return target_id_box->currentText().toStdString();
}

void CDlgTabBase::AddTargetId(const std::string& text, bool last) {
    target_id_box->AddString(korvel::ui::FromUtf8(text));
    // Opened after the entry is added, so the dropped list already contains it.
    if (last) target_id_box->ShowDropDown();
    UpdateData(false);
}

void CDlgTabBase::InitIndicators() {
    ref_indicator->setText(QStringLiteral("REF"));
    video_indicator->setText(QStringLiteral("VIDEO"));
    audio_indicator->setText(QStringLiteral("AUDIO"));
    pll_indicator->setText(QStringLiteral("PLL"));
    // Named after the text they show, which no caption stands beside.
    for (QLineEdit* indicator : {ref_indicator, video_indicator, audio_indicator, pll_indicator}) {
        indicator->setAccessibleName(indicator->text());
    }
    ref_color = video_color = audio_color = pll_color = kUnlitColor;
    DescribeIndicator(*ref_indicator, ref_color);
    DescribeIndicator(*video_indicator, video_color);
    ref_indicator->setVisible((ids_.shown_indicators & korvel::pages::kRefBit) != 0);
    video_indicator->setVisible((ids_.shown_indicators & korvel::pages::kVideoBit) != 0);
    pll_indicator->setVisible((ids_.shown_indicators & korvel::pages::kPllBit) != 0);
    audio_indicator->setVisible((ids_.shown_indicators & korvel::pages::kAudioBit) != 0);
}

void CDlgTabBase::ExchangeCommonControls(korvel::ui::DataExchange& dx) {
    dx.Control(ids_.ref_indicator, ref_indicator);
    dx.Control(ids_.video_indicator, video_indicator);
    dx.Control(ids_.audio_indicator, audio_indicator);
    dx.Control(ids_.pll_indicator, pll_indicator);
    dx.Control(ids_.target_id_box, target_id_box);
}

const korvel::ui::SolidBrush* CDlgTabBase::OnCtlColor(korvel::ui::ColorContext& dc,
                                                      QWidget* control,
                                                      korvel::ui::CtlColorKind kind) {
    // The base class answers first, and its brush stands for any control that is not one of the
    // coloured indicators.
    const korvel::ui::SolidBrush* brush = korvel::ui::ChildDialog::OnCtlColor(dc, control, kind);
    if (kind != korvel::ui::CtlColorKind::kStatic || control == nullptr) return brush;
    const int id = Controls().IdOf(control);
    // AUDIO is never coloured.
    const korvel::ui::ColorRef* color = id == ids_.ref_indicator     ? &ref_color
                                        : id == ids_.video_indicator ? &video_color
                                        : id == ids_.pll_indicator   ? &pll_color
                                                                     : nullptr;
    // Reached with null for AUDIO and for other static controls, which keep the base colours.
    if (color == nullptr) return brush;
    dc.SetTextColor(korvel::ui::Rgb(0, 0, 0));
    // Both brushes are members, so the returned pointer stays valid after this call. Any colour
    // other than the lit one gets the dark brush.
    brush = green_brush.GetColor() == *color ? &green_brush : &dark_green_brush;
    dc.SetBkColor(*color);
    return brush;
}
