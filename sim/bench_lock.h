// The lock that readers (shared) and writers (exclusive) of one bench take. The lock file
// also counts the bench's writes, so a cached bench is never mistaken for a newer one that
// happens to have the same inode, size and time stamp.
#ifndef KORVEL_SIM_BENCH_LOCK_H
#define KORVEL_SIM_BENCH_LOCK_H

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "base/file_handle.h"

namespace korvel::sim {

class BenchLock {
  public:
    enum class Mode { kShared, kExclusive };

    // Long enough for any honest writer of a large bench; short enough that a process
    // stopped while holding the lock makes calls answer "busy" instead of hanging.
    static constexpr std::chrono::milliseconds kLongestWait{5000};

    // Creates the lock file (and its folder, private) when needed: only a regular file of the
    // caller's or root's, never through a symbolic link. Waits at most kLongestWait, then
    // throws BenchBusy; other failures throw base::FileError.
    BenchLock(const std::filesystem::path& lock_path, Mode mode);
    BenchLock(const BenchLock&) = delete;
    BenchLock& operator=(const BenchLock&) = delete;

    uint64_t Generation() const;

    // Needs the exclusive lock.
    void BumpGeneration();

  private:
    base::FileHandle file_;  // closing releases the lock
};

}  // namespace korvel::sim

#endif
