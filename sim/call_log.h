// The last library calls on a bench, one JSON object per line in bench.log beside it.
// Bounded: past kRotateBytes the file moves to bench.log.1, replacing the older one.
#ifndef KORVEL_SIM_CALL_LOG_H
#define KORVEL_SIM_CALL_LOG_H

#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

namespace korvel::sim {

class CallLog {
  public:
    // About four thousand calls.
    static constexpr off_t kRotateBytes = 512 * 1024;

    explicit CallLog(std::filesystem::path log_path);

    // Appends one line. A log that cannot be written is skipped: it never fails a call.
    void Append(const nlohmann::ordered_json& entry) const noexcept;

    // Oldest first; lines that are not JSON (a torn last line) are left out.
    std::vector<nlohmann::ordered_json> Entries() const;

    void Clear() const;

    std::filesystem::path RotatedPath() const;

  private:
    std::filesystem::path path_;
};

}  // namespace korvel::sim

#endif
