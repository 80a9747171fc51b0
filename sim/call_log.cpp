#include "sim/call_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/file_error.h"
#include "base/file_lock.h"
#include "base/own_file.h"
#include "base/regular_file.h"
#include "sim/bench_error.h"
#include "sim/bench_lock.h"

namespace korvel::sim {

namespace {

// Room for a full log and the line that pushed it over; anything larger is not our log.
constexpr std::size_t kLongestLog = 2 * CallLog::kRotateBytes;

std::optional<base::FileDescriptor> OpenLocked(const std::filesystem::path& path) {
    std::optional<base::FileDescriptor> fd =
        base::OpenOwnFile(path, O_WRONLY | O_APPEND, base::Create::kYes);
    if (!base::LockWithin(fd->Get(), LOCK_EX, BenchLock::kLongestWait, path.c_str())) {
        return std::nullopt;
    }
    return fd;
}

std::filesystem::path RotatedPathOf(const std::filesystem::path& path) {
    std::filesystem::path rotated = path;
    rotated += ".1";
    return rotated;
}

// Only lines that are log entries: a name shared with something else shows nothing of it.
void ReadEntries(const std::filesystem::path& path, std::vector<nlohmann::ordered_json>& entries) {
    std::optional<base::FileDescriptor> fd = base::OpenOwnFile(path, O_RDONLY, base::Create::kNo);
    if (!fd) return;
    base::OpenedFile file{std::move(*fd), {}};
    std::string text = base::ReadToEnd(file, path, kLongestLog);
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        auto entry = nlohmann::ordered_json::parse(line, nullptr, false);
        if (entry.is_object() && entry.contains("call")) entries.push_back(std::move(entry));
    }
}

}  // namespace

CallLog::CallLog(std::filesystem::path log_path, std::filesystem::path former_path)
    : path_(std::move(log_path)), former_path_(std::move(former_path)) {}

std::filesystem::path CallLog::RotatedPath() const {
    return RotatedPathOf(path_);
}

void CallLog::Append(const nlohmann::ordered_json& entry) const noexcept {
    try {
        std::string line =
            entry.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
        std::optional<base::FileDescriptor> fd = OpenLocked(path_);
        if (!fd) return;
        struct stat opened {};
        struct stat named {};
        // Rotate only the file still under the name; another process may have done it already.
        if (::fstat(fd->Get(), &opened) == 0 && opened.st_size >= kRotateBytes &&
            ::lstat(path_.c_str(), &named) == 0 && named.st_ino == opened.st_ino &&
            ::rename(path_.c_str(), RotatedPath().c_str()) == 0) {
            fd = OpenLocked(path_);
            if (!fd) return;
        }
        [[maybe_unused]] ssize_t written = ::write(fd->Get(), line.data(), line.size());
    } catch (...) {
        // Logging is a courtesy; the call's answer matters more. `korvel-sim log` says what
        // is wrong with the file.
    }
}

std::vector<nlohmann::ordered_json> CallLog::Entries() const {
    std::vector<nlohmann::ordered_json> entries;
    if (!former_path_.empty()) {
        ReadEntries(RotatedPathOf(former_path_), entries);
        ReadEntries(former_path_, entries);
    }
    ReadEntries(RotatedPath(), entries);
    ReadEntries(path_, entries);
    return entries;
}

void CallLog::Clear() const {
    std::vector<std::filesystem::path> paths = {RotatedPath(), path_};
    if (!former_path_.empty()) {
        // The former name may be another bench's ("b.log" beside "b.json"): removed only
        // when it holds log entries.
        for (const std::filesystem::path& former : {RotatedPathOf(former_path_), former_path_}) {
            std::vector<nlohmann::ordered_json> entries;
            ReadEntries(former, entries);
            if (!entries.empty()) paths.push_back(former);
        }
    }
    for (const std::filesystem::path& path : paths) {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            base::FailOn("remove", path, std::strerror(errno));
        }
    }
}

}  // namespace korvel::sim
