// KorvelCtrl's own start-up, as its main runs it, ended after the first frame; with
// --print-idle-rss it prints the resident KiB of the idle window.
#include <cstdio>
#include <cstring>

#include "app/korvel_ctrl_app.h"
#include "benchmarks/first_frame_watcher.h"

int main(int argc, char** argv) {
    CKorvelCtrlApp app(argc, argv);
    korvel::bench::FirstFrameWatcher watcher;
    app.installEventFilter(&watcher);
    app.InitInstance();
    if (argc > 1 && std::strcmp(argv[1], "--print-idle-rss") == 0)
        std::printf("%lld\n", static_cast<long long>(watcher.IdleResidentKiB()));
    return watcher.IdleResidentKiB() < 0 ? 1 : 0;
}
