#ifndef KORVEL_PAGES_DLG_TAB_ULVO_H
#define KORVEL_PAGES_DLG_TAB_ULVO_H

#include <QSpinBox>
#include <array>

#include "pages/dlg_tab_base.h"
#include "pages/setting_control.h"

// The Ulvo page: eight settings in combo boxes, the test-pattern number with what it means for
// NTSC and PAL, the REF indicator only, no presets.
class CDlgTabUlvo : public CDlgTabBase {
    Q_OBJECT

  public:
    explicit CDlgTabUlvo(QWidget* parent = nullptr);

    void InitControls() override;
    void LoadSettings(KorvelApi& api) override;
    void StoreSettings(KorvelApi& api) override;

    // The settings controls in exchange order, each with its member and field. The test-pattern
    // number is not among them: the up-down control's position holds it.
    static const std::array<korvel::pages::SettingControl<CDlgTabUlvo>, 8> kSettingControls;

    int reference = 0;
    int hd_format = 0;
    int test_pattern = 0;
    int sd_setup_level = 0;
    int line_a = 0;
    int line_b = 0;
    int line_c = 0;
    int output_format = 0;
    QSpinBox* test_pattern_spin = nullptr;

  protected:
    void DoDataExchange(korvel::ui::DataExchange& dx) override;
};

#endif
