// The one thread that calls the library: requests in a bounded queue, polls between them.
#include "service/device_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace korvel::service {
namespace {

using namespace std::chrono_literals;

TEST(DeviceWorkerTest, RunsJobsAndPollsOnItsOneThread) {
    std::atomic<int> polls{0};
    std::thread::id poll_thread;
    DeviceWorker worker(4, 10ms, [&] {
        poll_thread = std::this_thread::get_id();
        ++polls;
    });
    worker.Start();
    auto job = worker.Submit([] { return std::this_thread::get_id(); });
    ASSERT_TRUE(job);
    const std::thread::id job_thread = job->get();
    while (polls < 3) std::this_thread::sleep_for(5ms);
    worker.Stop();

    EXPECT_NE(job_thread, std::this_thread::get_id());
    EXPECT_EQ(job_thread, poll_thread);
}

TEST(DeviceWorkerTest, AFullQueueRefusesAndAStopAnswersWhatWaited) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    DeviceWorker worker(2, 1h, [] {});
    worker.Start();
    std::promise<void> started;
    auto blocking = worker.Submit([&] {
        started.set_value();
        released.wait();
        return 1;
    });
    started.get_future().wait();
    auto first = worker.Submit([] { return 2; });
    auto second = worker.Submit([] { return 3; });
    auto third = worker.Submit([] { return 4; });

    EXPECT_TRUE(first && second);
    EXPECT_FALSE(third) << "a third request waiting behind two";

    std::thread stopper([&] { worker.Stop(); });
    // The job in progress finishes; those that waited are answered at once.
    EXPECT_THROW(first->get(), std::future_error);
    release.set_value();
    stopper.join();
    EXPECT_EQ(blocking->get(), 1);
    EXPECT_THROW(second->get(), std::future_error);
    EXPECT_FALSE(worker.Submit([] { return 5; }));
}

}  // namespace
}  // namespace korvel::service
