#include "base/file_lock.h"

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "base/file_error.h"

namespace korvel::base {

bool LockWithin(int fd, int operation, std::chrono::milliseconds limit, const char* what) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    // flock has no timeout of its own; poll, starting short so an uncontended or briefly held
    // lock costs next to nothing, and backing off to spare the processor.
    std::chrono::microseconds pause(50);
    constexpr std::chrono::microseconds kLongestPause(5000);
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            throw FileError(std::string("cannot lock ") + what + ": " + std::strerror(errno));
        }
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, kLongestPause);
    }
}

}  // namespace korvel::base
