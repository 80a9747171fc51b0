/*
 * Holds one entry for the whole process under a mutex. Find hits when both path and identity
 * match, and Store replaces whatever was held, so alternating between two benches misses each
 * time.
 */
#include "sim/bench_cache.h"

#include <utility>

namespace korvel::sim {

BenchCache& BenchCache::Instance() {
    static BenchCache cache;
    return cache;
}

std::optional<BenchCache::Entry> BenchCache::Find(const std::filesystem::path& path,
                                                  const FileIdentity& identity) {
    std::lock_guard lock(mutex_);
    if (!entry_ || path != path_ || identity != identity_) return std::nullopt;
    // The copy shares the parsed bench, which therefore outlives a later Store.
    return entry_;
}

void BenchCache::Store(const std::filesystem::path& path, const FileIdentity& identity,
                       Entry entry) {
    std::lock_guard lock(mutex_);
    path_ = path;
    identity_ = identity;
    entry_ = std::move(entry);
}

}  // namespace korvel::sim
