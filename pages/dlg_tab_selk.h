#ifndef KORVEL_PAGES_DLG_TAB_SELK_H
#define KORVEL_PAGES_DLG_TAB_SELK_H

#include "pages/dlg_tab_base.h"

// The Selk page. For now it has only the controls every page has: the status indicators and
// the target-ID box; its settings controls are still to come.
class CDlgTabSelk : public CDlgTabBase {
    Q_OBJECT

  public:
    explicit CDlgTabSelk(QWidget* parent = nullptr);

    void InitControls() override;
    void LoadSettings(KorvelApi& api) override;
    void StoreSettings(KorvelApi& api) override;

  protected:
    void DoDataExchange(ui::DataExchange& dx) override;
};

#endif
