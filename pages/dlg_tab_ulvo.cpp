#include "pages/dlg_tab_ulvo.h"

#include "res/control_ids.h"

namespace ids = res::ulvo_ids;

namespace {

constexpr CommonPageIds kUlvoIds{ids::kTargetIdBox,  ids::kRefIndicator,   ids::kVideoIndicator,
                                 ids::kPllIndicator, ids::kAudioIndicator, kRefBit};

}  // namespace

CDlgTabUlvo::CDlgTabUlvo(QWidget* parent) : CDlgTabBase(kUlvoIds, parent) {}

void CDlgTabUlvo::InitControls() {
    InitIndicators();
}

void CDlgTabUlvo::LoadSettings(KorvelApi&) {
    UpdateData(false);
}

void CDlgTabUlvo::StoreSettings(KorvelApi&) {
    UpdateData(true);
}

void CDlgTabUlvo::DoDataExchange(ui::DataExchange& dx) {
    ExchangeCommonControls(dx);
}
