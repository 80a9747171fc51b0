#ifndef KORVEL_BENCH_FIRST_FRAME_WATCHER_H
#define KORVEL_BENCH_FIRST_FRAME_WATCHER_H

#include <QObject>
#include <cstdint>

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

}  // namespace korvel::bench

#endif
