#include "sim/bench_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "base/file_lock.h"
#include "base/own_file.h"
#include "sim/bench_error.h"

namespace korvel::sim {

namespace {

base::FileDescriptor OpenLockFile(const std::filesystem::path& lock_path) {
    base::MakePrivateFolders(lock_path.parent_path());
    return std::move(*base::OpenOwnFile(lock_path, O_RDWR, base::Create::kYes));
}

}  // namespace

BenchLock::BenchLock(const std::filesystem::path& lock_path, Mode mode)
    : fd_(OpenLockFile(lock_path)) {
    const int operation = mode == Mode::kShared ? LOCK_SH : LOCK_EX;
    if (!base::LockWithin(fd_.Get(), operation, kLongestWait, lock_path.c_str())) {
        throw BenchBusy("another process holds the bench (waited " +
                        std::to_string(kLongestWait.count() / 1000) + " s for " +
                        lock_path.string() + ")");
    }
}

uint64_t BenchLock::Generation() const {
    uint64_t generation = 0;
    if (::pread(fd_.Get(), &generation, sizeof generation, 0) != sizeof generation) return 0;
    return generation;
}

void BenchLock::BumpGeneration() {
    uint64_t generation = Generation() + 1;
    // A lost count only weakens the cache check; the bench itself is already written.
    [[maybe_unused]] ssize_t written = ::pwrite(fd_.Get(), &generation, sizeof generation, 0);
}

}  // namespace korvel::sim
