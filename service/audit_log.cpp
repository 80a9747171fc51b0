/*
 * Appends time-stamped JSON lines to a log file. Append() builds the line first and then takes the
 * lock for the file work; Open() runs the same OpenLog() step once without writing. No handle is
 * kept between calls, so path_ and the mutex are the only state.
 */
#include "service/audit_log.h"

#include <chrono>
#include <ctime>

#include "base/file_error.h"
#include "base/native_file.h"
#include "base/own_file.h"
#include "base/platform.h"
#include "base/utc_time_text.h"
#include "base/utf8_path.h"
#include "service/json_text.h"

namespace korvel::service {

namespace {

base::FileHandle OpenLog(const std::filesystem::path& path) {
    // Must come first: the file cannot be created in a folder that does not exist.
    base::MakePrivateFolders(path.parent_path());
    return std::move(*base::OpenOwnFile(path, base::Access::kAppend, base::Create::kPrivate));
}

}  // namespace

AuditLog::AuditLog(std::filesystem::path path) : path_(std::move(path)) {}

void AuditLog::Open() {
    std::lock_guard lock(mutex_);
    // The returned handle is dropped at once, as only the success of opening matters here.
    OpenLog(path_);
}

void AuditLog::Append(nlohmann::ordered_json entry) {
    nlohmann::ordered_json line;
    line["time"] = base::UtcTimeText(std::chrono::system_clock::now());
    // ordered_json keeps insertion order, so "time" stays the first key. An entry with its own
    // "time" key would replace the stamp.
    for (auto& [key, value] : entry.items()) line[key] = std::move(value);
    const std::string text = JsonText(line) + "\n";
    std::lock_guard lock(mutex_);
    base::FileHandle file = OpenLog(path_);
    base::SystemError error;
    // One write per line, in append mode: lines of two writers never interleave.
    if (!base::WriteAll(file, text, error) || !base::CloseFile(file, error)) {
        base::FailOn("append to", path_, error.Reason());
    }
}

std::filesystem::path DefaultAuditLogPath() {
    return base::StateFolder() / "korveld-audit.log";
}

}  // namespace korvel::service
