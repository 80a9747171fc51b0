#include "sim/bench_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "sim/atomic_file.h"
#include "sim/bench_cache.h"
#include "sim/bench_error.h"
#include "sim/bench_format_error.h"
#include "sim/bench_json.h"
#include "sim/bench_location.h"
#include "sim/bench_lock.h"

namespace korvel::sim {

namespace {

BenchCache::FileIdentity IdentityOf(const struct stat& info, uint64_t generation) {
    auto nanoseconds = [](const timespec& time) {
        return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    return BenchCache::FileIdentity{info.st_dev,
                                    info.st_ino,
                                    info.st_size,
                                    nanoseconds(info.st_mtim),
                                    nanoseconds(info.st_ctim),
                                    generation};
}

std::string ReadAll(std::FILE* file, const std::filesystem::path& path) {
    std::string content;
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, count);
    if (std::ferror(file)) {
        throw BenchError(path.string() + ": cannot read: " + std::strerror(errno));
    }
    return content;
}

std::string Describe(const std::filesystem::path& path, const BenchFormatError& error) {
    std::string where = path.string();
    if (error.Line() != 0) {
        where += ":" + std::to_string(error.Line()) + ":" + std::to_string(error.Column());
    }
    return where + ": damaged bench file: " + error.what();
}

}  // namespace

BenchStore::BenchStore(std::filesystem::path bench_path)
    : path_(std::move(bench_path)), lock_path_(LockPathFor(path_)) {}

std::shared_ptr<const Bench> BenchStore::Read() const {
    {
        BenchLock lock(lock_path_, BenchLock::Mode::kShared);
        if (auto bench = LoadLocked(lock)) return bench;
    }
    BenchLock lock(lock_path_, BenchLock::Mode::kExclusive);
    if (auto bench = LoadLocked(lock)) return bench;
    return WriteLocked(lock, Bench::Default());
}

void BenchStore::Update(const std::function<bool(Bench&)>& change) const {
    BenchLock lock(lock_path_, BenchLock::Mode::kExclusive);
    std::shared_ptr<const Bench> current = LoadLocked(lock);
    Bench bench = current ? *current : Bench::Default();
    if (change(bench) || !current) WriteLocked(lock, std::move(bench));
}

void BenchStore::Replace(const Bench& bench) const {
    BenchLock lock(lock_path_, BenchLock::Mode::kExclusive);
    WriteLocked(lock, bench);
}

std::shared_ptr<const Bench> BenchStore::LoadLocked(const BenchLock& lock) const {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path_.c_str(), "rbe"),
                                                         &std::fclose);
    if (!file) {
        if (errno == ENOENT) return nullptr;
        throw BenchError(path_.string() + ": cannot read: " + std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(::fileno(file.get()), &info) != 0) {
        throw BenchError(path_.string() + ": cannot read: " + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) throw BenchError(path_.string() + ": not a regular file");
    BenchCache::FileIdentity identity = IdentityOf(info, lock.Generation());

    BenchCache& cache = BenchCache::Instance();
    if (auto cached = cache.Find(path_, identity)) {
        if (!cached->bench) throw BenchError(cached->error);
        return cached->bench;
    }
    std::string content = ReadAll(file.get(), path_);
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
    RemoveStaleTemporaries(path_);
    WriteFileAtomically(path_, BenchToJson(bench));
    lock.BumpGeneration();
    auto written = std::make_shared<const Bench>(std::move(bench));
    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0) {
        BenchCache::Instance().Store(path_, IdentityOf(info, lock.Generation()), {written, {}});
    }
    return written;
}

}  // namespace korvel::sim
