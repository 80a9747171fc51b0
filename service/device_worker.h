#ifndef KORVEL_SERVICE_DEVICE_WORKER_H
#define KORVEL_SERVICE_DEVICE_WORKER_H

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace korvel::service {

// The one thread that calls the device library. Requests wait in a bounded queue; between
// them, every `interval`, it runs the poll. Stop() lets the job in progress finish and drops
// the queued ones, whose futures then fail with std::future_error (broken promise).
class DeviceWorker {
  public:
    DeviceWorker(std::size_t capacity, std::chrono::milliseconds interval,
                 std::function<void()> poll);
    ~DeviceWorker();
    DeviceWorker(const DeviceWorker&) = delete;
    DeviceWorker& operator=(const DeviceWorker&) = delete;

    // Starts the thread; the first poll runs at once.
    void Start();
    void Stop();

    // None when the queue is full or the worker is stopping.
    template <typename Job>
    auto Submit(Job job) -> std::optional<std::future<decltype(job())>> {
        using Result = decltype(job());
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        std::future<Result> future = task->get_future();
        if (!Enqueue([task] { (*task)(); })) return std::nullopt;
        return future;
    }

    std::size_t Waiting() const;

  private:
    bool Enqueue(std::function<void()> job);
    void Run();

    const std::size_t capacity_;
    const std::chrono::milliseconds interval_;
    const std::function<void()> poll_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace korvel::service

#endif
