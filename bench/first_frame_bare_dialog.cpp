// The bare dialog's start-up, ended after the first frame; with --print-idle-rss it prints the
// resident KiB of the idle window.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "bench/bare_dialog.h"
#include "bench/first_frame_watcher.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    korvel::bench::FirstFrameWatcher watcher;
    app.installEventFilter(&watcher);
    {
        korvel::bench::BareDialog dialog;
        dialog.exec();
    }
    if (argc > 1 && std::strcmp(argv[1], "--print-idle-rss") == 0)
        std::printf("%lld\n", static_cast<long long>(watcher.IdleResidentKiB()));
    return watcher.IdleResidentKiB() < 0 ? 1 : 0;
}
