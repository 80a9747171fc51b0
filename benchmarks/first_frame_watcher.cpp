/*
 * Watches the application's events for the first paint of a top-level widget, then queues one
 * memory reading and the closing of that window.
 */
#include "benchmarks/first_frame_watcher.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "benchmarks/resident_memory.h"

namespace korvel::bench {

bool FirstFrameWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (!seen_ && event->type() == QEvent::Paint) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->isWindow()) {
            // Set before queuing, so later paints cannot queue a second reading.
            seen_ = true;
            // Queued, so it runs once the whole frame is painted and flushed.
            QPointer<QWidget> window(widget);
            QTimer::singleShot(0, this, [this, window] {
                idle_resident_kib_ = ResidentKiB();
                // The QPointer is null if the window was destroyed meanwhile.
                if (window) window->close();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace korvel::bench
