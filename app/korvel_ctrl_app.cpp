#include "app/korvel_ctrl_app.h"

#include "app/korvel_ctrl_dlg.h"

CKorvelCtrlApp::CKorvelCtrlApp(int& argc, char** argv) : QApplication(argc, argv) {}

CKorvelCtrlApp::~CKorvelCtrlApp() = default;

bool CKorvelCtrlApp::InitInstance() {
    // Only names the place per-user settings would go; the program stores and reads none.
    setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    {
        CKorvelCtrlDlg dlg;
        dlg.DoModal();
    }
    return false;
}
