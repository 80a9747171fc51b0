#include "base/file_lock.h"

#include <algorithm>
#include <thread>

#include "base/file_error.h"

namespace korvel::base {

bool LockWithin(const FileHandle& file, LockMode mode, std::chrono::milliseconds limit,
                const std::string& what) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    // Neither flock nor LockFileEx has a timeout of its own; poll, starting short so an
    // uncontended or briefly held lock costs next to nothing, and backing off to spare the
    // processor.
    std::chrono::microseconds pause(50);
    constexpr std::chrono::microseconds kLongestPause(5000);
    for (;;) {
        SystemError error;
        switch (TryLock(file, mode, error)) {
            case LockAttempt::kTaken:
                return true;
            case LockAttempt::kFailed:
                throw FileError("cannot lock " + what + ": " + error.Reason());
            case LockAttempt::kHeldElsewhere:
                break;
        }
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, kLongestPause);
    }
}

}  // namespace korvel::base
