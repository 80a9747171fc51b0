// Draws the main window once per tab into PNG files, for the README. Run it under a display
// (scripts/screenshots.sh starts one): korvel_screenshots OUTPUT_DIR
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>

#include "app/korvel_ctrl_dlg.h"
#include "res/control_ids.h"

namespace {

bool Save(QWidget& window, const QDir& folder, const QString& name) {
    QApplication::processEvents();
    const QString path = folder.filePath(name);
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "korvel_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KorvelCtrl"));
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvel_screenshots OUTPUT_DIR\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    CKorvelCtrlDlg dlg;
    dlg.Create();
    dlg.show();
    bool saved = true;
    const char* names[] = {"rimo", "selk", "tarn", "ulvo"};
    for (int tab = 0; tab < 4; ++tab) {
        dlg.TabCtrl()->SetCurSel(tab);
        dlg.OnTabSelChange();
        saved &= Save(dlg, folder, QStringLiteral("korvelctrl-%1.png").arg(names[tab]));
    }
    // The Rimo page after a Read and a Status on the bench.
    dlg.TabCtrl()->SetCurSel(0);
    dlg.OnTabSelChange();
    dlg.OnRead();
    dlg.OnStatus();
    saved &= Save(dlg, folder, QStringLiteral("korvelctrl-rimo-status.png"));
    return saved ? 0 : 1;
}
