#ifndef KORVEL_BENCHMARKS_FIRST_FRAME_WATCHER_H
#define KORVEL_BENCHMARKS_FIRST_FRAME_WATCHER_H

#include <QApplication>
#include <QObject>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace korvel::bench {

// Installed on the application: once a top-level window has painted its first frame, notes the
// resident memory of the idle window and closes that window, which ends its modal loop.
class FirstFrameWatcher : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // KiB resident right after the first frame; -1 until then.
    int64_t IdleResidentKiB() const { return idle_resident_kib_; }

  private:
    bool seen_ = false;
    int64_t idle_resident_kib_ = -1;
};

// The whole start-up of a floor program: the application, then Dialog shown modally until its
// first frame. With --print-idle-rss it prints the resident KiB of the idle window.
template <typename Dialog>
int RunToFirstFrame(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstFrameWatcher watcher;
    app.installEventFilter(&watcher);
    {
        Dialog dialog;
        dialog.exec();
    }
    if (argc > 1 && std::strcmp(argv[1], "--print-idle-rss") == 0)
        std::printf("%lld\n", static_cast<long long>(watcher.IdleResidentKiB()));
    return watcher.IdleResidentKiB() < 0 ? 1 : 0;
}

}  // namespace korvel::bench

#endif
