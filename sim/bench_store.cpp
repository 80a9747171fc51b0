/*
 * Loads and saves one bench file under its lock file, and keeps parsed results in the shared
 * BenchCache. Read, Update and Replace each check the path first, then take a BenchLock and hand
 * it to LoadLocked or WriteLocked, so the file, its generation count and the cache entry belong
 * together while the lock is held. Read gets by with the shared lock as long as the file exists;
 * the other two take the exclusive lock at once.
 */
#include "sim/bench_store.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "base/atomic_file.h"
#include "base/file_error.h"
#include "base/file_type.h"
#include "base/native_file.h"
#include "base/regular_file.h"
#include "base/utf8_path.h"
#include "sim/bench_cache.h"
#include "sim/bench_error.h"
#include "sim/bench_format_error.h"
#include "sim/bench_json.h"
#include "sim/bench_location.h"
#include "sim/bench_lock.h"

namespace korvel::sim {

namespace {

BenchCache::FileIdentity IdentityOf(const base::FileInfo& info, uint64_t generation) {
    return BenchCache::FileIdentity{info.identity, generation};
}

// Before any file is made beside it: "/dev/null" must not grow a "/dev/null.lock".
void RequireBenchPath(const std::filesystem::path& path) {
    base::FileInfo info;
    base::SystemError error;
    if (base::InfoAt(path, base::Links::kRefuse, info, error)) {
        try {
            base::RequireRegularFile("use", path, info);
        } catch (const base::FileError& e) {
            throw BenchPathError(e.what());
        }
    } else if (!error.IsMissing()) {
        // A missing path passes the check, since the bench may still have to be created; other
        // errors stop here.
        base::FailOn("use", path, error.Reason());
    }
}

std::string Describe(const std::filesystem::path& path, const BenchFormatError& error) {
    std::string where = base::Utf8Of(path);
    if (error.Line() != 0) {
        where += ":" + std::to_string(error.Line()) + ":" + std::to_string(error.Column());
    }
    return where + ": damaged bench file: " + error.what();
}

}  // namespace

BenchStore::BenchStore(std::filesystem::path bench_path)
    : path_(std::move(bench_path)), lock_path_(LockPathFor(path_)) {}

std::shared_ptr<const Bench> BenchStore::Read() const {
    RequireBenchPath(path_);
    {
        BenchLock lock(lock_path_, BenchLock::Mode::kShared);
        if (auto bench = LoadLocked(lock)) return bench;
    }
    // The shared lock ended with the block above, so another process may have created the file
    // since. Loading again keeps the default bench from overwriting it.
    BenchLock lock(lock_path_, BenchLock::Mode::kExclusive);
    if (auto bench = LoadLocked(lock)) return bench;
    return WriteLocked(lock, Bench::Default());
}

void BenchStore::Update(const std::function<bool(Bench&)>& change) const {
    RequireBenchPath(path_);
    BenchLock lock(lock_path_, BenchLock::Mode::kExclusive);
    std::shared_ptr<const Bench> current = LoadLocked(lock);
    Bench bench = current ? *current : Bench::Default();
    // `change` stands first so that it runs even without a file. A missing file is written even
    // when `change` returns false.
    if (change(bench) || !current) WriteLocked(lock, std::move(bench));
}

void BenchStore::Replace(const Bench& bench) const {
    RequireBenchPath(path_);
    BenchLock lock(lock_path_, BenchLock::Mode::kExclusive);
    WriteLocked(lock, bench);
}

std::shared_ptr<const Bench> BenchStore::LoadLocked(const BenchLock& lock) const {
    std::optional<base::OpenedFile> file = base::OpenRegularFile(path_, base::Links::kRefuse);
    if (!file) return nullptr;
    BenchCache::FileIdentity identity = IdentityOf(file->info, lock.Generation());

    BenchCache& cache = BenchCache::Instance();
    if (auto cached = cache.Find(path_, identity)) {
        // A damaged file is cached too, as a null bench with its message, so the same error comes
        // back without parsing again.
        if (!cached->bench) throw BenchError(cached->error);
        return cached->bench;
    }
    // The file's own size bounds the read: it is a regular file, and writers wait for our lock.
    std::string content = base::ReadToEnd(*file, path_, std::numeric_limits<std::size_t>::max());
    try {
        auto bench = std::make_shared<const Bench>(BenchFromJson(content));
        cache.Store(path_, identity, {bench, {}});
        return bench;
    } catch (const BenchFormatError& e) {
        std::string message = Describe(path_, e);
        cache.Store(path_, identity, {nullptr, message});
        throw BenchError(message);
    }
}

std::shared_ptr<const Bench> BenchStore::WriteLocked(BenchLock& lock, Bench bench) const {
    base::RemoveStaleTemporaries(path_);
    base::ReplaceFileAtomically(path_, BenchToJson(bench));
    // Must come before the Store below: the entry has to carry the new count, which the next
    // LoadLocked will read.
    lock.BumpGeneration();
    auto written = std::make_shared<const Bench>(std::move(bench));
    base::FileInfo info;
    base::SystemError error;
    // If this fails, only the cache entry is skipped; the bench is already on disk.
    if (base::InfoAt(path_, base::Links::kFollow, info, error)) {
        BenchCache::Instance().Store(path_, IdentityOf(info, lock.Generation()), {written, {}});
    }
    return written;
}

}  // namespace korvel::sim
