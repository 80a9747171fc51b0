#ifndef KORVEL_PAGES_DLG_TAB_RIMO_H
#define KORVEL_PAGES_DLG_TAB_RIMO_H

#include <QSpinBox>
#include <QString>
#include <array>

#include "pages/dlg_tab_base.h"
#include "pages/setting_control.h"
#include "ui/tool_tip.h"

// The Rimo page: thirteen settings, the horizontal position, the preset the commands address,
// and two captions and item lists that follow the video input mode.
class CDlgTabRimo : public CDlgTabBase {
    Q_OBJECT

  public:
    explicit CDlgTabRimo(QWidget* parent = nullptr);

    void InitControls() override;
    void LoadSettings(KorvelApi& api) override;
    void StoreSettings(KorvelApi& api) override;
    // 0..2; 255 when no preset button is selected.
    uint8_t GetPresetSelection() override;
    void ShowPresetNumber(int32_t preset_no) override;

    // The settings controls in exchange order, each with its member and field. The horizontal
    // position is not among them: the up-down control's position holds it.
    static const std::array<korvel::pages::SettingControl<CDlgTabRimo>, 13> kSettingControls;

    int video_input_mode = 0;
    int audio_input_mode = 0;
    int setup_or_peak = 0;
    int component_or_retiming = 0;
    int reference = 0;
    int audio_input_level = 0;
    int up_convert_mode = 0;
    int display_mode = 0;
    int image_enhance = 0;
    int stream_clean = 0;
    int sdi_3g_mapping = 0;
    int rgb_range_adjust = 0;
    int retiming_enable = 0;
    QSpinBox* h_position_spin = nullptr;
    int preset_sel = 0;
    QString setup_caption = QStringLiteral("Peak correction");
    QString component_caption = QStringLiteral("60Hz Retiming mode");
    korvel::ui::ComboBox* setup_combo = nullptr;
    korvel::ui::ComboBox* component_combo = nullptr;
    QLineEdit* preset_box = nullptr;
    korvel::ui::ToolTip tooltip;

  protected:
    bool OnInitDialog() override;
    void DoDataExchange(korvel::ui::DataExchange& dx) override;

  private:
    // The video input mode decides what bits 0 and 1 mean; only their texts change.
    void OnSelChangeVideoInputMode();
    // Captions and items of boxes 1009 and 1010 for this mode, touching no other member.
    void Relabel(int mode);
};

#endif
