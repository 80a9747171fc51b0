// The last bench this process parsed, kept while its file stays the same, so a listing
// that makes two calls per unit does not parse the whole bench twice per unit.
#ifndef KORVEL_SIM_BENCH_CACHE_H
#define KORVEL_SIM_BENCH_CACHE_H

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "base/file_info.h"
#include "sim/bench.h"

namespace korvel::sim {

class BenchCache {
  public:
    // Which content a bench file holds: any write gives another identity.
    struct FileIdentity {
        base::FileIdentity file;
        uint64_t generation = 0;

        bool operator==(const FileIdentity&) const = default;
    };

    // Either a bench or why the file is not one.
    struct Entry {
        std::shared_ptr<const Bench> bench;
        std::string error;
    };

    static BenchCache& Instance();

    std::optional<Entry> Find(const std::filesystem::path& path, const FileIdentity& identity);
    void Store(const std::filesystem::path& path, const FileIdentity& identity, Entry entry);

  private:
    std::mutex mutex_;
    std::filesystem::path path_;
    FileIdentity identity_;
    std::optional<Entry> entry_;
};

}  // namespace korvel::sim

#endif
