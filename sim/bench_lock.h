// The lock that readers (shared) and writers (exclusive) of one bench take. The lock file
// also counts the bench's writes, so a cached bench is never mistaken for a newer one that
// happens to have the same inode, size and time stamp.
#ifndef KORVEL_SIM_BENCH_LOCK_H
#define KORVEL_SIM_BENCH_LOCK_H

#include <cstdint>
#include <filesystem>

namespace korvel::sim {

class BenchLock {
  public:
    enum class Mode { kShared, kExclusive };

    // Creates the lock file (and its folder) when needed; waits for the lock. Throws BenchError.
    BenchLock(const std::filesystem::path& lock_path, Mode mode);
    ~BenchLock();
    BenchLock(const BenchLock&) = delete;
    BenchLock& operator=(const BenchLock&) = delete;

    uint64_t Generation() const;

    // Needs the exclusive lock.
    void BumpGeneration();

  private:
    int fd_ = -1;
};

}  // namespace korvel::sim

#endif
