#ifndef KORVEL_PAGES_DLG_TAB_ULVO_H
#define KORVEL_PAGES_DLG_TAB_ULVO_H

#include "pages/dlg_tab_base.h"

// The Ulvo page. For now it has only the controls every page has: the status indicators and
// the target-ID box; its settings controls are still to come.
class CDlgTabUlvo : public CDlgTabBase {
    Q_OBJECT

  public:
    explicit CDlgTabUlvo(QWidget* parent = nullptr);

    void InitControls() override;
    void LoadSettings(KorvelApi& api) override;
    void StoreSettings(KorvelApi& api) override;

  protected:
    void DoDataExchange(ui::DataExchange& dx) override;
};

#endif
