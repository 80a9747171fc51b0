/*
 * Opens the lock file beside a bench, creating it and its folders if needed, and waits a limited
 * time for a shared or exclusive lock. The file's first eight bytes hold a count that
 * BumpGeneration raises, so a reader can tell that the bench was written since it last looked.
 */
#include "sim/bench_lock.h"

#include <string>

#include "base/file_lock.h"
#include "base/native_file.h"
#include "base/own_file.h"
#include "base/utf8_path.h"
#include "sim/bench_error.h"

namespace korvel::sim {

namespace {

base::FileHandle OpenLockFile(const std::filesystem::path& lock_path) {
    base::MakePrivateFolders(lock_path.parent_path());
    return std::move(*base::OpenOwnFile(lock_path, base::Access::kReadWrite, base::Create::kYes));
}

}  // namespace

BenchLock::BenchLock(const std::filesystem::path& lock_path, Mode mode)
    : file_(OpenLockFile(lock_path)) {
    const base::LockMode lock_mode =
        mode == Mode::kShared ? base::LockMode::kShared : base::LockMode::kExclusive;
    const std::string name = base::Utf8Of(lock_path);
    if (!base::LockWithin(file_, lock_mode, kLongestWait, name)) {
        // The count is in milliseconds, so 2000 would read as "2 s".
        throw BenchBusy("another process holds the bench (waited " +
                        std::to_string(kLongestWait.count() / 1000) + " s for " + name + ")");
    }
}

uint64_t BenchLock::Generation() const {
    uint64_t generation = 0;
    // A new lock file is still empty, so the failed read counts as generation 0.
    if (!base::ReadAt(file_, 0, &generation, sizeof generation)) return 0;
    return generation;
}

void BenchLock::BumpGeneration() {
    // Reading and writing back are two steps, so the caller needs the exclusive lock: two writers
    // at once could both read 7 and both store 8.
    uint64_t generation = Generation() + 1;
    // A lost count only weakens the cache check; the bench itself is already written.
    [[maybe_unused]] bool written = base::WriteAt(file_, 0, &generation, sizeof generation);
}

}  // namespace korvel::sim
