#include "pages/dlg_tab_tarn.h"

#include "res/control_ids.h"

namespace ids = res::tarn_ids;

namespace {

constexpr CommonPageIds kTarnIds{ids::kTargetIdBox,  ids::kRefIndicator,   ids::kVideoIndicator,
                                 ids::kPllIndicator, ids::kAudioIndicator, kVideoBit};

}  // namespace

CDlgTabTarn::CDlgTabTarn(QWidget* parent) : CDlgTabBase(kTarnIds, parent) {}

void CDlgTabTarn::InitControls() {
    InitIndicators();
}

void CDlgTabTarn::LoadSettings(KorvelApi&) {
    UpdateData(false);
}

void CDlgTabTarn::StoreSettings(KorvelApi&) {
    UpdateData(true);
}

void CDlgTabTarn::DoDataExchange(ui::DataExchange& dx) {
    ExchangeCommonControls(dx);
}
