// The bench file: read under a shared lock, changed under an exclusive one, every change
// written at once and atomically. A damaged file is reported, never overwritten.
#ifndef KORVEL_SIM_BENCH_STORE_H
#define KORVEL_SIM_BENCH_STORE_H

#include <filesystem>
#include <functional>
#include <memory>

#include "sim/bench.h"

namespace korvel::sim {

class BenchLock;

class BenchStore {
  public:
    explicit BenchStore(std::filesystem::path bench_path);

    const std::filesystem::path& Path() const { return path_; }

    // Every operation first refuses a path that names anything but a regular file or nothing
    // (BenchPathError), and throws BenchBusy when another process keeps the lock too long.

    // The bench as the file holds it; a missing file becomes the default bench first.
    // Throws BenchError.
    std::shared_ptr<const Bench> Read() const;

    // Hands `change` a copy of the bench and writes it back when `change` returns true.
    // Throws BenchError, and whatever `change` throws (then nothing is written).
    void Update(const std::function<bool(Bench&)>& change) const;

    // Writes `bench` in place of whatever the file holds, even a damaged file.
    void Replace(const Bench& bench) const;

  private:
    // Null when there is no file.
    std::shared_ptr<const Bench> LoadLocked(const BenchLock& lock) const;
    std::shared_ptr<const Bench> WriteLocked(BenchLock& lock, Bench bench) const;

    std::filesystem::path path_;
    std::filesystem::path lock_path_;
};

}  // namespace korvel::sim

#endif
