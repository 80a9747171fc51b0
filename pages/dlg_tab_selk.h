#ifndef KORVEL_PAGES_DLG_TAB_SELK_H
#define KORVEL_PAGES_DLG_TAB_SELK_H

#include <array>

#include "pages/dlg_tab_base.h"
#include "pages/setting_control.h"

// The Selk page: nine settings in combo boxes, REF and VIDEO indicators, no presets.
class CDlgTabSelk : public CDlgTabBase {
    Q_OBJECT

  public:
    explicit CDlgTabSelk(QWidget* parent = nullptr);

    void InitControls() override;
    void LoadSettings(KorvelApi& api) override;
    void StoreSettings(KorvelApi& api) override;

    // The settings controls in exchange order, each with its member and field.
    static const std::array<korvel::pages::SettingControl<CDlgTabSelk>, 9> kSettingControls;

    int reference = 0;
    int input = 0;
    int sdi_3g_mapping = 0;
    int analog_video_sd = 0;
    int sd_setup_level = 0;
    int component_level = 0;
    int audio_channel = 0;
    int audio_output_level = 0;
    int operation_mode = 0;

  protected:
    void DoDataExchange(korvel::ui::DataExchange& dx) override;
};

#endif
