#include "app/korvel_ctrl_dlg.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPushButton>
#include <vector>

#include "app/minimized_icon.h"
#include "device/command_texts.h"
#include "device/korvel_contract.h"
#include "device/korvel_settings.h"
#include "device/korvel_status.h"
#include "device/korvel_version.h"
#include "models/model_type.h"
#include "models/rimo_settings.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "res/program_icon.h"
#include "ui/qt_message_box.h"
#include "ui/utf8_text.h"

namespace ids = res::main_ids;

namespace {

// The page counts presets from 0; a selection past the presets goes through unchanged.
int32_t SettingIndexOfPreset(uint8_t preset_selection) {
    return preset_selection < korvel::kRimoPresetCount
               ? korvel::PresetSettingIndex(preset_selection + 1)
               : preset_selection;
}

// The program defines no title string, so its messages bear the program file's name.
QString ApplicationCaption() {
    return QCoreApplication::applicationName();
}

}  // namespace

CKorvelCtrlDlg::CKorvelCtrlDlg(QWidget* parent, std::unique_ptr<ui::MessageBox> message_box)
    : ui::Dialog(res::MainDialogTemplate(), parent),
      icon(res::ProgramIcon()),
      page_rimo(std::make_unique<CDlgTabRimo>()),
      page_selk(std::make_unique<CDlgTabSelk>()),
      page_tarn(std::make_unique<CDlgTabTarn>()),
      page_ulvo(std::make_unique<CDlgTabUlvo>()),
      message_box_(message_box ? std::move(message_box) : std::make_unique<ui::QtMessageBox>()) {}

// The pages go in the reverse order of their declaration, before the window itself.
CKorvelCtrlDlg::~CKorvelCtrlDlg() = default;

CDlgTabBase* CKorvelCtrlDlg::PageOfTab(int tab) const {
    switch (tab) {
        case korvel::kRimoModel:
            return page_rimo.get();
        case korvel::kSelkModel:
            return page_selk.get();
        case korvel::kTarnModel:
            return page_tarn.get();
        case korvel::kUlvoModel:
            return page_ulvo.get();
        default:
            return nullptr;
    }
}

void CKorvelCtrlDlg::DoDataExchange(ui::DataExchange& dx) {
    dx.Control(ids::kTabCtrl, tab_ctrl);
}

bool CKorvelCtrlDlg::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    setWindowIcon(icon);

    page_rimo->Create(res::RimoPageTemplate(), this);
    page_selk->Create(res::SelkPageTemplate(), this);
    page_tarn->Create(res::TarnPageTemplate(), this);
    page_ulvo->Create(res::UlvoPageTemplate(), this);

    // Deliberately in the window's coordinates, not shifted by the tab control's position.
    const QRect page_rect = tab_ctrl->GetClientRect().adjusted(20, 40, -10, -10);
    for (int tab = 0; tab < korvel::kModelCount; ++tab) PageOfTab(tab)->setGeometry(page_rect);

    tab_ctrl->InsertItem(0, QStringLiteral("Korvel Rimo"));
    tab_ctrl->InsertItem(1, QStringLiteral("Korvel Selk"));
    tab_ctrl->InsertItem(2, QStringLiteral("Korvel Tarn"));
    tab_ctrl->InsertItem(3, QStringLiteral("Korvel Ulvo"));
    OnTabSelChange();

    for (int tab = 0; tab < korvel::kModelCount; ++tab) PageOfTab(tab)->InitControls();

    connect(tab_ctrl, &ui::TabControl::SelChange, this, &CKorvelCtrlDlg::OnTabSelChange);
    const std::pair<int, void (CKorvelCtrlDlg::*)()> handlers[] = {
        {ids::kRead, &CKorvelCtrlDlg::OnRead},       {ids::kApply, &CKorvelCtrlDlg::OnApply},
        {ids::kVersion, &CKorvelCtrlDlg::OnVersion}, {ids::kStatus, &CKorvelCtrlDlg::OnStatus},
        {ids::kSetId, &CKorvelCtrlDlg::OnSetId},     {ids::kGetId, &CKorvelCtrlDlg::OnGetId},
    };
    for (const auto& [id, handler] : handlers) {
        connect(Controls().Find<QPushButton>(id), &QPushButton::clicked, this, handler);
    }

    UpdateData(false);
    return true;
}

void CKorvelCtrlDlg::OnTabSelChange() {
    const int selected = tab_ctrl->GetCurSel();
    for (int tab = 0; tab < korvel::kModelCount; ++tab) {
        PageOfTab(tab)->setVisible(tab == selected);
    }
}

void CKorvelCtrlDlg::paintEvent(QPaintEvent* event) {
    if (!isMinimized()) {
        ui::Dialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QSize icon_size(32, 32);
    const QPoint origin = MinimizedIconOrigin(rect().size(), icon_size);
    icon.paint(&painter, QRect(origin, icon_size));
}

std::optional<CKorvelCtrlDlg::Selection> CKorvelCtrlDlg::Selected() const {
    const int tab = tab_ctrl->GetCurSel();
    CDlgTabBase* page = PageOfTab(tab);
    if (page == nullptr) return std::nullopt;
    return Selection{static_cast<int32_t>(tab), page};
}

void CKorvelCtrlDlg::ShowMessage(const std::string& text) {
    message_box_->Show(ui::MessageBoxRequest{this, ui::FromUtf8(text), ApplicationCaption(),
                                             ui::MessageButtons::kOk, ui::MessageIcon::kNone,
                                             ui::DialogAnswer::kOk});
}

void CKorvelCtrlDlg::ShowResultMessage(int32_t code) {
    // Success shows nothing; every failure, documented or not, shows its text.
    if (const std::optional<std::string> text = korvel::ResultMessageText(code)) ShowMessage(*text);
}

void CKorvelCtrlDlg::ShowVersionMessage(int32_t major, int32_t minor, int32_t build) {
    ShowMessage(korvel::VersionText(major, minor, build));
}

int32_t CKorvelCtrlDlg::SettingIndexOf(const Selection& selected) {
    if (selected.model_type != korvel::kRimoModel) return 0;
    return SettingIndexOfPreset(selected.page->GetPresetSelection());
}

void CKorvelCtrlDlg::OnRead() {
    const auto selected = Selected();
    if (!selected) return;
    const int32_t setting_index = SettingIndexOf(*selected);
    const std::string target_id = selected->page->GetTargetId();
    KorvelApi api(selected->model_type);
    const int32_t rc = api.settings->Read(target_id, setting_index);
    if (rc != korvel::kSuccess) {
        ShowResultMessage(rc);
        return;
    }
    selected->page->LoadSettings(api);
    selected->page->ShowPresetNumber(api.settings->rimo->GetPresetNo());
}

void CKorvelCtrlDlg::OnApply() {
    const auto selected = Selected();
    if (!selected) return;
    const int32_t setting_index = SettingIndexOf(*selected);
    const std::string target_id = selected->page->GetTargetId();
    KorvelApi api(selected->model_type);
    selected->page->StoreSettings(api);
    const int32_t rc = api.settings->Write(target_id, setting_index);
    if (rc != korvel::kSuccess) ShowResultMessage(rc);
}

void CKorvelCtrlDlg::OnStatus() {
    const auto selected = Selected();
    if (!selected) return;
    const std::string target_id = selected->page->GetTargetId();
    KorvelApi api(selected->model_type);
    const int32_t rc = api.status->Read(target_id);
    if (rc == korvel::kSuccess) {
        selected->page->ShowStatus(api);
    } else {
        ShowResultMessage(rc);
    }
}

void CKorvelCtrlDlg::OnVersion() {
    const auto selected = Selected();
    if (!selected) return;
    const std::string target_id = selected->page->GetTargetId();
    KorvelApi api(selected->model_type);
    const int32_t rc = api.version->Read(target_id);
    if (rc == korvel::kSuccess) {
        ShowVersionMessage(api.version->Major(), api.version->Minor(), api.version->Build());
    } else {
        ShowResultMessage(rc);
    }
}

void CKorvelCtrlDlg::OnSetId() {
    const auto selected = Selected();
    if (!selected) return;
    KorvelApi api(selected->model_type);
    std::vector<std::string> cur_id_list;
    int32_t rc = api.status->EnumTargetIds(cur_id_list);
    if (rc != korvel::kSuccess) {
        ShowResultMessage(rc);
        return;
    }
    if (cur_id_list.size() > 1) {
        ShowMessage(korvel::kMultipleDevicesText);
        return;
    }
    const std::string target_id = selected->page->GetTargetId();
    if (target_id.empty()) {
        ShowMessage(korvel::kTargetIdEmptyText);
        return;
    }
    if (cur_id_list.empty()) {
        ShowResultMessage(korvel::kDeviceNotFound);
        return;
    }
    const std::string& current_id = cur_id_list.front();
    if (!current_id.empty()) {
        const ui::DialogAnswer answer = message_box_->Show(ui::MessageBoxRequest{
            this, ui::FromUtf8(korvel::ChangeIdQuestion(current_id, target_id)),
            QString::fromUtf8(korvel::kConfirmCaption), ui::MessageButtons::kOkCancel,
            ui::MessageIcon::kQuestion, ui::DialogAnswer::kOk});
        if (answer == ui::DialogAnswer::kCancel) return;
    }
    rc = api.status->WriteTargetId(target_id);
    ShowResultMessage(rc);
}

void CKorvelCtrlDlg::OnGetId() {
    const auto selected = Selected();
    if (!selected) return;
    CDlgTabBase& page = *selected->page;
    page.ClearTargetIds();
    KorvelApi api(selected->model_type);
    std::vector<std::string> cur_id_list;
    const int32_t rc = api.status->EnumTargetIds(cur_id_list);
    if (rc != korvel::kSuccess) {
        ShowResultMessage(rc);
        return;
    }
    if (cur_id_list.empty()) {
        ShowResultMessage(korvel::kDeviceNotFound);
        return;
    }
    for (size_t i = 0; i < cur_id_list.size(); ++i) {
        if (i + 1 == cur_id_list.size()) {
            page.AddTargetId(cur_id_list[i], true);
            break;
        }
        for (size_t j = i + 1; j < cur_id_list.size(); ++j) {
            if (cur_id_list[i] == cur_id_list[j]) {
                // The entries added so far stay visible while the message is up.
                ShowMessage(korvel::DuplicatedIdText(cur_id_list[i]));
                page.ClearTargetIds();
                return;
            }
        }
        page.AddTargetId(cur_id_list[i], false);
    }
}
