#ifndef KORVEL_PAGES_DLG_TAB_TARN_H
#define KORVEL_PAGES_DLG_TAB_TARN_H

#include <array>

#include "pages/dlg_tab_base.h"
#include "pages/setting_control.h"

// The Tarn page: six settings in combo boxes and four flips in check boxes, the VIDEO
// indicator only, no presets.
class CDlgTabTarn : public CDlgTabBase {
    Q_OBJECT

  public:
    explicit CDlgTabTarn(QWidget* parent = nullptr);

    void InitControls() override;
    void LoadSettings(KorvelApi& api) override;
    void StoreSettings(KorvelApi& api) override;

    // The settings controls in exchange order, each with its member and field.
    static const std::array<korvel::pages::SettingControl<CDlgTabTarn>, 10> kSettingControls;

    int structure_3d = 0;
    int flag_disable_3d = 0;
    int wide_screen_flag_sd = 0;
    int progressive_flag_sd = 0;
    int audio_channel = 0;
    int channel_select = 0;
    // Check states: 0 clear, 1 ticked.
    int ch1_vertical_flip = 0;
    int ch1_horizontal_flip = 0;
    int ch2_vertical_flip = 0;
    int ch2_horizontal_flip = 0;

  protected:
    void DoDataExchange(korvel::ui::DataExchange& dx) override;
};

#endif
