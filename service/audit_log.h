#ifndef KORVEL_SERVICE_AUDIT_LOG_H
#define KORVEL_SERVICE_AUDIT_LOG_H

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

namespace korvel::service {

// One JSON line per write a client asked for, appended to a file that is the owner's alone.
class AuditLog {
  public:
    explicit AuditLog(std::filesystem::path path);

    // Checks at start that the file can be written, so a bad path stops the service at once.
    // Throws base::FileError.
    void Open();
    // Adds the time. A failed append throws base::FileError: a write that cannot be recorded is
    // answered as failed, never lost quietly.
    void Append(nlohmann::ordered_json entry);
    const std::filesystem::path& path() const { return path_; }

  private:
    const std::filesystem::path path_;
    std::mutex mutex_;
};

// Where the log goes without --audit-log: korveld-audit.log in the state folder.
std::filesystem::path DefaultAuditLogPath();

}  // namespace korvel::service

#endif
