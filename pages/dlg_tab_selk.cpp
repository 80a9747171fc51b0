#include "pages/dlg_tab_selk.h"

#include "res/control_ids.h"

namespace ids = res::selk_ids;

namespace {

constexpr CommonPageIds kSelkIds{ids::kTargetIdBox,  ids::kRefIndicator,   ids::kVideoIndicator,
                                 ids::kPllIndicator, ids::kAudioIndicator, kRefBit | kVideoBit};

}  // namespace

CDlgTabSelk::CDlgTabSelk(QWidget* parent) : CDlgTabBase(kSelkIds, parent) {}

void CDlgTabSelk::InitControls() {
    InitIndicators();
}

void CDlgTabSelk::LoadSettings(KorvelApi&) {
    UpdateData(false);
}

void CDlgTabSelk::StoreSettings(KorvelApi&) {
    UpdateData(true);
}

void CDlgTabSelk::DoDataExchange(ui::DataExchange& dx) {
    ExchangeCommonControls(dx);
}
