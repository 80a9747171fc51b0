#ifndef KORVEL_SERVICE_SERVICE_STATE_H
#define KORVEL_SERVICE_SERVICE_STATE_H

#include <chrono>
#include <future>
#include <optional>
#include <string>

#include "device/busy_retry.h"
#include "service/audit_log.h"
#include "service/device_worker.h"
#include "service/event_hub.h"
#include "service/http_error.h"
#include "service/rack_view.h"
#include "service/request_counts.h"

namespace korvel::service {

// Seconds a client is told to wait before it asks again (503).
inline constexpr int kRetryAfterSeconds = 1;

// What the routes share: the worker that owns the units, the view it keeps, the events it
// sends, the audit log and the counts behind /metrics.
struct ServiceState {
    ServiceState(std::size_t queue, std::chrono::milliseconds interval, BusyRetry retry,
                 std::filesystem::path audit_path);

    BusyRetry retry;
    RackView view;
    EventHub hub{16};
    AuditLog audit;
    RequestCounts counts;
    DeviceWorker worker;

    // The poll the worker runs every interval: the whole rack into the view, its changes out as
    // events.
    void Poll();

    // Runs `job` on the worker and waits for it. Throws HttpError 503 when the queue is full or
    // the service is stopping, and HttpError for a command's failure.
    template <typename Job>
    auto OnWorker(Job job) -> decltype(job()) {
        auto future = worker.Submit(std::move(job));
        if (!future) throw Busy("korveld is busy: too many requests wait for the units");
        try {
            return future->get();
        } catch (const std::future_error&) {
            throw Busy("korveld is stopping");
        } catch (const commands::CommandError& e) {
            throw HttpErrorOf(e);
        }
    }

  private:
    static HttpError Busy(const std::string& why) { return HttpError(503, why); }
};

}  // namespace korvel::service

#endif
