#include "sim/bench_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "sim/bench_error.h"

namespace korvel::sim {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const char* action) {
    throw BenchError(path.string() + ": cannot " + action + ": " + std::strerror(errno));
}

}  // namespace

BenchLock::BenchLock(const std::filesystem::path& lock_path, Mode mode) {
    fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0 && errno == ENOENT) {
        std::error_code ignored;
        std::filesystem::create_directories(lock_path.parent_path(), ignored);
        fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    }
    if (fd_ < 0) Fail(lock_path, "open the lock file");
    int operation = mode == Mode::kShared ? LOCK_SH : LOCK_EX;
    while (::flock(fd_, operation) != 0) {
        if (errno != EINTR) {
            int saved = errno;
            ::close(fd_);
            errno = saved;
            Fail(lock_path, "lock");
        }
    }
}

BenchLock::~BenchLock() {
    ::close(fd_);
}  // closing releases the lock

uint64_t BenchLock::Generation() const {
    uint64_t generation = 0;
    if (::pread(fd_, &generation, sizeof generation, 0) != sizeof generation) return 0;
    return generation;
}

void BenchLock::BumpGeneration() {
    uint64_t generation = Generation() + 1;
    // A lost count only weakens the cache check; the bench itself is already written.
    [[maybe_unused]] ssize_t written = ::pwrite(fd_, &generation, sizeof generation, 0);
}

}  // namespace korvel::sim
