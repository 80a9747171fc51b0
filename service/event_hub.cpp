/*
 * Passes each published event to the subscribed clients through a queue per client. Publish()
 * formats the message once and copies it into each queue, and Next() empties its own queue in one
 * batch. The hub keeps plain pointers, which a Subscription removes in its destructor, so the hub
 * must outlive its subscriptions. Locks are taken hub first, then client; Next() takes only the
 * client's.
 */
#include "service/event_hub.h"

#include <algorithm>

namespace korvel::service {

std::string EventMessage(const std::string& name, const std::string& data) {
    std::string message = "event: " + name + "\n";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = data.find('\n', start);
        // For the last line end is npos, and the huge count makes substr take the rest. "a\nb"
        // gives two data lines, and empty data still gives one.
        message += "data: " + data.substr(start, end - start) + "\n";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return message + "\n";
}

EventHub::EventHub(std::size_t most_clients) : most_clients_(most_clients) {}

std::shared_ptr<EventHub::Subscription> EventHub::Subscribe() {
    std::lock_guard lock(mutex_);
    // A closed hub also gives nullptr, so no client can join after Close().
    if (closed_ || clients_.size() >= most_clients_) return nullptr;
    auto subscription = std::make_shared<Subscription>(*this);
    clients_.push_back(subscription.get());
    return subscription;
}

bool EventHub::Closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

void EventHub::Publish(const std::string& name, const std::string& data) {
    const std::string message = EventMessage(name, data);
    std::lock_guard lock(mutex_);
    for (Subscription* client : clients_) {
        {
            std::lock_guard client_lock(client->mutex_);
            // At 256 waiting messages the oldest goes before the new one is added.
            if (client->messages_.size() >= Subscription::kBacklog) client->messages_.pop_front();
            client->messages_.push_back(message);
        }
        client->ready_.notify_all();
    }
}

void EventHub::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    for (Subscription* client : clients_) {
        {
            std::lock_guard client_lock(client->mutex_);
            client->closed_ = true;
        }
        client->ready_.notify_all();
    }
}

std::size_t EventHub::Clients() const {
    std::lock_guard lock(mutex_);
    return clients_.size();
}

void EventHub::Unsubscribe(Subscription* subscription) {
    std::lock_guard lock(mutex_);
    clients_.erase(std::remove(clients_.begin(), clients_.end(), subscription), clients_.end());
}

EventHub::Subscription::~Subscription() {
    // Waits for the hub's mutex, so a Publish() in progress finishes with this client before its
    // members are destroyed.
    hub_.Unsubscribe(this);
}

std::optional<std::vector<std::string>> EventHub::Subscription::Next(
    std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, wait, [&] { return closed_ || !messages_.empty(); });
    // Closing wins over waiting messages: those still queued are not delivered.
    if (closed_) return std::nullopt;
    std::vector<std::string> batch(messages_.begin(), messages_.end());
    messages_.clear();
    return batch;
}

}  // namespace korvel::service
