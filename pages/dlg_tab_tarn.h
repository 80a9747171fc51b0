#ifndef KORVEL_PAGES_DLG_TAB_TARN_H
#define KORVEL_PAGES_DLG_TAB_TARN_H

#include "pages/dlg_tab_base.h"

// The Tarn page. For now it has only the controls every page has: the status indicators and
// the target-ID box; its settings controls are still to come.
class CDlgTabTarn : public CDlgTabBase {
    Q_OBJECT

  public:
    explicit CDlgTabTarn(QWidget* parent = nullptr);

    void InitControls() override;
    void LoadSettings(KorvelApi& api) override;
    void StoreSettings(KorvelApi& api) override;

  protected:
    void DoDataExchange(ui::DataExchange& dx) override;
};

#endif
