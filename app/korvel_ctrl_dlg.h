#ifndef KORVEL_APP_KORVEL_CTRL_DLG_H
#define KORVEL_APP_KORVEL_CTRL_DLG_H

#include <QIcon>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "pages/dlg_tab_base.h"
#include "pages/dlg_tab_rimo.h"
#include "pages/dlg_tab_selk.h"
#include "pages/dlg_tab_tarn.h"
#include "pages/dlg_tab_ulvo.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "ui/tab_control.h"

// The main window: a tab per model over the pages, and the buttons of the six device commands.
// Every command reads the selected tab afresh; the window keeps nothing of a command.
class CKorvelCtrlDlg : public korvel::ui::Dialog {
    Q_OBJECT

  public:
    // Messages go through message_box; without one they are shown as Qt message boxes.
    explicit CKorvelCtrlDlg(QWidget* parent = nullptr,
                            std::unique_ptr<korvel::ui::MessageBox> message_box = nullptr);
    ~CKorvelCtrlDlg() override;

    void ShowResultMessage(int32_t code);
    void ShowVersionMessage(int32_t major, int32_t minor, int32_t build);

    void OnTabSelChange();
    void OnRead();
    void OnApply();
    void OnStatus();
    void OnVersion();
    void OnSetId();
    void OnGetId();
    QIcon OnQueryDragIcon() const { return icon; }

    korvel::ui::TabControl* TabCtrl() const { return tab_ctrl; }
    // The page of a tab index; null outside 0..3.
    CDlgTabBase* PageOfTab(int tab) const;

  protected:
    bool OnInitDialog() override;
    void DoDataExchange(korvel::ui::DataExchange& dx) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Selection {
        int32_t model_type;
        CDlgTabBase* page;
    };
    // None when no tab (or an unknown one) is selected: then a command does nothing.
    std::optional<Selection> Selected() const;
    // Where the selected page's settings live: Rimo's chosen preset, 0 for the other models.
    static int32_t SettingIndexOf(const Selection& selected);
    void ShowMessage(const std::string& text);

    QIcon icon;
    korvel::ui::TabControl* tab_ctrl = nullptr;
    std::unique_ptr<CDlgTabRimo> page_rimo;
    std::unique_ptr<CDlgTabSelk> page_selk;
    std::unique_ptr<CDlgTabTarn> page_tarn;
    std::unique_ptr<CDlgTabUlvo> page_ulvo;
    std::unique_ptr<korvel::ui::MessageBox> message_box_;
};

#endif
