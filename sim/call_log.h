// The last library calls on a bench, one JSON object per line in bench.json.log beside it.
// Bounded: past kRotateBytes the file moves to bench.json.log.1, replacing the older one.
// The log files are the caller's own: never opened through a symbolic link, never another
// user's, never anything but a regular file.
#ifndef KORVEL_SIM_CALL_LOG_H
#define KORVEL_SIM_CALL_LOG_H

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

namespace korvel::sim {

class CallLog {
  public:
    // About four thousand calls.
    static constexpr std::int64_t kRotateBytes = 512 * 1024;

    // `former_path`, when given, is a log an earlier build kept: read first, never written.
    explicit CallLog(std::filesystem::path log_path, std::filesystem::path former_path = {});

    // Appends one line. A log that cannot be written is skipped: it never fails a call.
    void Append(const nlohmann::ordered_json& entry) const noexcept;

    // Oldest first; lines that are not log entries (a torn last line) are left out.
    // Throws base::FileError when a log file is not one the caller may trust.
    std::vector<nlohmann::ordered_json> Entries() const;

    // Removes this log and its rotated file, and the former ones when they hold log entries.
    void Clear() const;

    std::filesystem::path RotatedPath() const;

  private:
    std::filesystem::path path_;
    std::filesystem::path former_path_;
};

}  // namespace korvel::sim

#endif
