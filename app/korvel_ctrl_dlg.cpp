/*
 * Runs the main window: a page per device model under a tab control, and buttons that send
 * commands to the device chosen on the selected page. A handler takes the selection, builds a
 * KorvelApi for that model, makes the blocking call through WhileBusy, and then fills the page or
 * shows a message. The KorvelApi is local to the handler, so one command's results reach the next
 * only through the page. OnInitDialog has to bind the tab control and create the pages before the
 * handlers can run.
 */
#include "app/korvel_ctrl_dlg.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPushButton>

#include "app/minimized_icon.h"
#include "commands/get_target_ids.h"
#include "commands/set_target_id.h"
#include "commands/setting_index.h"
#include "commands/unit_commands.h"
#include "device/command_texts.h"
#include "device/korvel_contract.h"
#include "device/korvel_settings.h"
#include "device/korvel_version.h"
#include "models/rimo_settings.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "res/program_icon.h"
#include "ui/override_cursor.h"
#include "ui/qt_message_box.h"
#include "ui/utf8_text.h"

namespace ids = korvel::res::main_ids;

namespace {

// The program defines no title string, so its messages bear the program file's name.
QString ApplicationCaption() {
    return QCoreApplication::applicationName();
}

// A device call blocks the window, perhaps for seconds: the wait cursor shows that it works.
// Messages come after the call, under the normal cursor.
template <class Call>
auto WhileBusy(Call&& call) {
    // The guard is destroyed once the call's result is ready, or on an exception, so the cursor is
    // back before the caller can show a message. It must be a named variable: a temporary would
    // end at once.
    const korvel::ui::OverrideCursor wait(Qt::WaitCursor);
    return call();
}

}  // namespace

// The window owns the pages and the message box. tab_ctrl stays null until DoDataExchange sets it,
// so methods that read the selection must not run before OnInitDialog.
CKorvelCtrlDlg::CKorvelCtrlDlg(QWidget* parent, std::unique_ptr<korvel::ui::MessageBox> message_box)
    : korvel::ui::Dialog(korvel::res::MainDialogTemplate(), parent),
      icon(korvel::res::ProgramIcon()),
      page_rimo(std::make_unique<CDlgTabRimo>()),
      page_selk(std::make_unique<CDlgTabSelk>()),
      page_tarn(std::make_unique<CDlgTabTarn>()),
      page_ulvo(std::make_unique<CDlgTabUlvo>()),
      message_box_(message_box ? std::move(message_box)
                               : std::make_unique<korvel::ui::QtMessageBox>()) {}

// The pages go in the reverse order of their declaration, before the window itself.
CKorvelCtrlDlg::~CKorvelCtrlDlg() = default;

// A tab's index is its model constant. The loops in this class dereference the result unchecked
// for each index below kModelCount, so a new model needs its case here as well as a larger count.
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

void CKorvelCtrlDlg::DoDataExchange(korvel::ui::DataExchange& dx) {
    dx.Control(ids::kTabCtrl, tab_ctrl);
}

bool CKorvelCtrlDlg::OnInitDialog() {
    // The base goes first: tab_ctrl is dereferenced below and has to be bound by the time this
    // returns.
    korvel::ui::Dialog::OnInitDialog();
    setWindowIcon(icon);

    page_rimo->Create(korvel::res::RimoPageTemplate(), this);
    page_selk->Create(korvel::res::SelkPageTemplate(), this);
    page_tarn->Create(korvel::res::TarnPageTemplate(), this);
    page_ulvo->Create(korvel::res::UlvoPageTemplate(), this);

    // Deliberately in the window's coordinates, not shifted by the tab control's position.
    const QRect page_rect = tab_ctrl->GetClientRect().adjusted(20, 40, -10, -10);
    // A tab client area of 400 by 300 at the origin gives a page at (20, 40), 370 wide and 250
    // high. The pages share this rectangle, so OnTabSelChange shows one and hides the others.
    for (int tab = 0; tab < korvel::kModelCount; ++tab) PageOfTab(tab)->setGeometry(page_rect);

    for (int tab = 0; tab < korvel::kModelCount; ++tab) {
        tab_ctrl->InsertItem(tab, korvel::ui::FromUtf8(korvel::res::ModelTabCaption(tab)));
    }
    // SelChange is not connected yet, so the page of the initial tab has to be shown by a direct
    // call.
    OnTabSelChange();

    for (int tab = 0; tab < korvel::kModelCount; ++tab) PageOfTab(tab)->InitControls();

    connect(tab_ctrl, &korvel::ui::TabControl::SelChange, this, &CKorvelCtrlDlg::OnTabSelChange);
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
    // An index that matches no tab, such as -1, hides all the pages.
    const int selected = tab_ctrl->GetCurSel();
    for (int tab = 0; tab < korvel::kModelCount; ++tab) {
        PageOfTab(tab)->setVisible(tab == selected);
    }
}

void CKorvelCtrlDlg::paintEvent(QPaintEvent* event) {
    if (!isMinimized()) {
        korvel::ui::Dialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QSize icon_size(32, 32);
    const QPoint origin = korvel::app::MinimizedIconOrigin(rect().size(), icon_size);
    icon.paint(&painter, QRect(origin, icon_size));
}

// The tab index doubles as the model type given to KorvelApi. The page pointer is borrowed from
// the window, so a Selection must not outlive it.
std::optional<CKorvelCtrlDlg::Selection> CKorvelCtrlDlg::Selected() const {
    const int tab = tab_ctrl->GetCurSel();
    CDlgTabBase* page = PageOfTab(tab);
    if (page == nullptr) return std::nullopt;
    return Selection{static_cast<int32_t>(tab), page};
}

void CKorvelCtrlDlg::ShowMessage(const std::string& text) {
    message_box_->Show(korvel::ui::MessageBoxRequest{
        this, korvel::ui::FromUtf8(text), ApplicationCaption(), korvel::ui::MessageButtons::kOk,
        korvel::ui::MessageIcon::kNone, korvel::ui::DialogAnswer::kOk});
}

void CKorvelCtrlDlg::ShowResultMessage(int32_t code) {
    // Success shows nothing; every failure, documented or not, shows its text.
    if (const std::optional<std::string> text = korvel::ResultMessageText(code)) ShowMessage(*text);
}

void CKorvelCtrlDlg::ShowVersionMessage(int32_t major, int32_t minor, int32_t build) {
    ShowMessage(korvel::VersionText(major, minor, build));
}

int32_t CKorvelCtrlDlg::SettingIndexOf(const Selection& selected) {
    return korvel::commands::SettingIndexOf(selected.model_type,
                                            selected.page->GetPresetSelection());
}

// The preset and target ID are taken from the page before the device is asked. On failure the
// handler returns before the page is loaded, so the user's entries are not overwritten.
void CKorvelCtrlDlg::OnRead() {
    const auto selected = Selected();
    if (!selected) return;
    const int32_t setting_index = SettingIndexOf(*selected);
    const std::string target_id = selected->page->GetTargetId();
    KorvelApi api(selected->model_type);
    const int32_t rc =
        WhileBusy([&] { return korvel::commands::ReadSettings(api, target_id, setting_index); });
    if (rc != korvel::kSuccess) {
        ShowResultMessage(rc);
        return;
    }
    selected->page->LoadSettings(api);
    selected->page->ShowPresetNumber(api.settings->rimo->GetPresetNo());
}

// Runs opposite to OnRead: the page's values go into api first, then the call sends them.
// WhileBusy has returned before ShowResultMessage starts, so a failure text appears without the
// wait cursor.
void CKorvelCtrlDlg::OnApply() {
    const auto selected = Selected();
    if (!selected) return;
    const int32_t setting_index = SettingIndexOf(*selected);
    const std::string target_id = selected->page->GetTargetId();
    KorvelApi api(selected->model_type);
    selected->page->StoreSettings(api);
    ShowResultMessage(
        WhileBusy([&] { return korvel::commands::ApplySettings(api, target_id, setting_index); }));
}

void CKorvelCtrlDlg::OnStatus() {
    const auto selected = Selected();
    if (!selected) return;
    const std::string target_id = selected->page->GetTargetId();
    KorvelApi api(selected->model_type);
    const int32_t rc = WhileBusy([&] { return korvel::commands::ReadStatus(api, target_id); });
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
    const int32_t rc = WhileBusy([&] { return korvel::commands::ReadVersion(api, target_id); });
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
    // SetTargetId receives this as a callback and may ask in the middle of the busy call, so the
    // arrow is stacked on the wait cursor, which returns when the lambda ends.
    const auto confirm_replace = [this](const std::string& question_text) {
        // The question waits for the user, not the device.
        const korvel::ui::OverrideCursor normal(Qt::ArrowCursor);
        const korvel::ui::DialogAnswer answer = message_box_->Show(korvel::ui::MessageBoxRequest{
            this, korvel::ui::FromUtf8(question_text), QString::fromUtf8(korvel::kConfirmCaption),
            korvel::ui::MessageButtons::kOkCancel, korvel::ui::MessageIcon::kQuestion,
            korvel::ui::DialogAnswer::kOk});
        // Every answer except Cancel counts as consent to replace.
        return answer != korvel::ui::DialogAnswer::kCancel;
    };
    const korvel::commands::SetIdOutcome outcome = WhileBusy([&] {
        return korvel::commands::SetTargetId(api, selected->page->GetTargetId(), confirm_replace);
    });
    if (const std::optional<std::string> text = korvel::commands::MessageText(outcome)) {
        ShowMessage(*text);
    }
}

// The old list is cleared before the call, so a failure leaves an empty list and not the IDs of an
// earlier one.
void CKorvelCtrlDlg::OnGetId() {
    const auto selected = Selected();
    if (!selected) return;
    CDlgTabBase& page = *selected->page;
    page.ClearTargetIds();
    KorvelApi api(selected->model_type);
    const korvel::commands::TargetIdListing listing =
        WhileBusy([&] { return korvel::commands::GetTargetIds(api); });
    if (listing.result != korvel::kSuccess) {
        ShowResultMessage(listing.result);
        return;
    }
    if (listing.first_duplicate) {
        // The entries before the duplicate stay visible while the message is up.
        const std::size_t duplicate = *listing.first_duplicate;
        // With IDs A, B, A the duplicate index is 2: A and B are added, the message names the
        // second A, and then the list is emptied.
        for (std::size_t i = 0; i < duplicate; ++i) page.AddTargetId(listing.ids[i], false);
        ShowMessage(korvel::DuplicatedIdText(listing.ids[duplicate]));
        page.ClearTargetIds();
        return;
    }
    // Only the last entry is added with true: three IDs give false, false, true. With no IDs the
    // list stays cleared.
    for (std::size_t i = 0; i < listing.ids.size(); ++i) {
        page.AddTargetId(listing.ids[i], i + 1 == listing.ids.size());
    }
}
