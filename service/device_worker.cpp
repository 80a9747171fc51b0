#include "service/device_worker.h"

namespace korvel::service {

DeviceWorker::DeviceWorker(std::size_t capacity, std::chrono::milliseconds interval,
                           std::function<void()> poll)
    : capacity_(capacity), interval_(interval), poll_(std::move(poll)) {}

DeviceWorker::~DeviceWorker() {
    Stop();
}

void DeviceWorker::Start() {
    thread_ = std::thread([this] { Run(); });
}

void DeviceWorker::Stop() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(queue_);
    }
    wake_.notify_all();
    // Destroyed outside the lock and before the job in progress ends: each breaks its promise,
    // which answers its waiter at once.
    dropped.clear();
    if (thread_.joinable()) thread_.join();
}

std::size_t DeviceWorker::Waiting() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

bool DeviceWorker::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || queue_.size() >= capacity_) return false;
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void DeviceWorker::Run() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point next_poll = Clock::now();
    for (;;) {
        std::function<void()> job;
        bool poll_due = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait_until(lock, next_poll, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            // A poll that is due goes first, so a stream of requests cannot starve the view.
            poll_due = Clock::now() >= next_poll;
            if (!poll_due && !queue_.empty()) {
                job = std::move(queue_.front());
                queue_.pop_front();
            }
        }
        if (job) {
            job();
            continue;
        }
        if (!poll_due) continue;
        poll_();
        // After a poll slower than the interval the units get a whole interval of rest.
        next_poll += interval_;
        if (next_poll < Clock::now()) next_poll = Clock::now() + interval_;
    }
}

}  // namespace korvel::service
