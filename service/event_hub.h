#ifndef KORVEL_SERVICE_EVENT_HUB_H
#define KORVEL_SERVICE_EVENT_HUB_H

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace korvel::service {

// Fans events out to the clients following /api/v1/events. Each client has its own bounded
// backlog: one that stops reading loses its oldest events, never the service's memory.
class EventHub {
  public:
    class Subscription;

    explicit EventHub(std::size_t most_clients);

    // None when `most_clients` already follow.
    std::shared_ptr<Subscription> Subscribe();
    // One Server-Sent Events message: "event: NAME\ndata: DATA\n\n".
    void Publish(const std::string& name, const std::string& data);
    // Wakes every client so its stream ends.
    void Close();
    std::size_t Clients() const;
    bool Closed() const;

  private:
    friend class Subscription;
    void Unsubscribe(Subscription* subscription);

    const std::size_t most_clients_;
    mutable std::mutex mutex_;
    std::vector<Subscription*> clients_;
    bool closed_ = false;
};

class EventHub::Subscription {
  public:
    explicit Subscription(EventHub& hub) : hub_(hub) {}
    ~Subscription();
    // The next messages, waiting up to `wait`; empty on time-out. None once the hub closed.
    std::optional<std::vector<std::string>> Next(std::chrono::milliseconds wait);

  private:
    friend class EventHub;
    static constexpr std::size_t kBacklog = 256;
    EventHub& hub_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::string> messages_;
    bool closed_ = false;
};

// "event: NAME\ndata: DATA\n\n", with every line of DATA on a data: line of its own.
std::string EventMessage(const std::string& name, const std::string& data);

}  // namespace korvel::service

#endif
