/*
 * Sets up the shared members and runs one poll: it reads the rack, gives the result and its
 * duration to the view, and publishes each change the view returns.
 */
#include "service/service_state.h"

#include "service/json_text.h"

namespace korvel::service {

// The worker is declared last in the struct, so the members Poll uses exist before it is built and
// outlive it.
ServiceState::ServiceState(std::size_t queue, std::chrono::milliseconds interval, BusyRetry retry,
                           std::filesystem::path audit_path)
    : retry(std::move(retry)),
      audit(std::move(audit_path)),
      worker(queue, interval, [this] { Poll(); }) {}

void ServiceState::Poll() {
    const auto start = std::chrono::steady_clock::now();
    std::vector<commands::ModelReading> rack = commands::ReadRack(
        retry, [this](const ModelLayout& model, uint32_t index, const std::string& target) {
            return view.KnownVersion(model, index, target);
        });
    const auto took = std::chrono::steady_clock::now() - start;
    for (const ViewEvent& event : view.Update(std::move(rack), took)) {
        hub.Publish(event.name, JsonText(event.data));
    }
}

}  // namespace korvel::service
