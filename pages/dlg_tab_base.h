#ifndef KORVEL_PAGES_DLG_TAB_BASE_H
#define KORVEL_PAGES_DLG_TAB_BASE_H

#include <QLineEdit>
#include <cstdint>
#include <string>

#include "device/korvel_api.h"
#include "pages/common_page_ids.h"
#include "ui/child_dialog.h"
#include "ui/color_ref.h"
#include "ui/combo_box.h"
#include "ui/solid_brush.h"

// The base of the four model pages: the nine operations the commands call, and everything the
// pages share — the target-ID box, the four status indicators and their colours.
class CDlgTabBase : public korvel::ui::ChildDialog {
    Q_OBJECT

  public:
    static constexpr korvel::ui::ColorRef kLitColor = korvel::ui::Rgb(0, 255, 0);
    static constexpr korvel::ui::ColorRef kUnlitColor = korvel::ui::Rgb(0, 96, 0);

    explicit CDlgTabBase(const korvel::pages::CommonPageIds& ids, QWidget* parent = nullptr);
    ~CDlgTabBase() override;

    // Once, after the main window created, placed and showed the pages.
    virtual void InitControls() = 0;
    // After a successful settings read: the record's fields into the page.
    virtual void LoadSettings(KorvelApi& api) = 0;
    // Before a settings write: the page's values into the record, rebuilt from Clear.
    virtual void StoreSettings(KorvelApi& api) = 0;
    // After a successful status read: REF and VIDEO colours from the status word.
    virtual void ShowStatus(KorvelApi& api);
    // Pages without presets answer 0.
    virtual uint8_t GetPresetSelection();
    // Pages without presets ignore it.
    virtual void ShowPresetNumber(int32_t preset_no);
    virtual void ClearTargetIds();
    // The box's edit text, unchanged.
    virtual std::string GetTargetId();
    // The last entry of a listing drops the list down.
    virtual void AddTargetId(const std::string& text, bool last);

    // Members every page has, bound by the page's data exchange.
    korvel::ui::ComboBox* target_id_box = nullptr;
    QLineEdit* ref_indicator = nullptr;
    QLineEdit* video_indicator = nullptr;
    QLineEdit* audio_indicator = nullptr;
    QLineEdit* pll_indicator = nullptr;
    korvel::ui::ColorRef ref_color = kUnlitColor;
    korvel::ui::ColorRef video_color = kUnlitColor;
    korvel::ui::ColorRef audio_color = kUnlitColor;
    korvel::ui::ColorRef pll_color = kUnlitColor;

  protected:
    // The common part of InitControls: captions and colours of the indicators, and hiding the
    // ones the model does not show.
    void InitIndicators();
    // Binds the target-ID box and the indicators; every page's exchange calls it.
    void ExchangeCommonControls(korvel::ui::DataExchange& dx);
    const korvel::ui::SolidBrush* OnCtlColor(korvel::ui::ColorContext& dc, QWidget* control,
                                             korvel::ui::CtlColorKind kind) override;

    korvel::ui::SolidBrush green_brush{kLitColor};
    korvel::ui::SolidBrush dark_green_brush{kUnlitColor};

  private:
    const korvel::pages::CommonPageIds ids_;
};

#endif
