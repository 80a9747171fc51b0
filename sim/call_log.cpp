#include "sim/call_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

#include "sim/bench_error.h"

namespace korvel::sim {

namespace {

int OpenLocked(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) ::flock(fd, LOCK_EX);
    return fd;
}

void ReadLines(const std::filesystem::path& path, std::vector<nlohmann::ordered_json>& entries) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        auto entry = nlohmann::ordered_json::parse(line, nullptr, false);
        if (!entry.is_discarded()) entries.push_back(std::move(entry));
    }
}

}  // namespace

CallLog::CallLog(std::filesystem::path log_path) : path_(std::move(log_path)) {}

std::filesystem::path CallLog::RotatedPath() const {
    std::filesystem::path rotated = path_;
    rotated += ".1";
    return rotated;
}

void CallLog::Append(const nlohmann::ordered_json& entry) const noexcept {
    try {
        std::string line =
            entry.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
        int fd = OpenLocked(path_);
        if (fd < 0) return;
        struct stat opened {};
        struct stat named {};
        // Rotate only the file still under the name; another process may have done it already.
        if (::fstat(fd, &opened) == 0 && opened.st_size >= kRotateBytes &&
            ::stat(path_.c_str(), &named) == 0 && named.st_ino == opened.st_ino &&
            ::rename(path_.c_str(), RotatedPath().c_str()) == 0) {
            ::close(fd);
            fd = OpenLocked(path_);
            if (fd < 0) return;
        }
        [[maybe_unused]] ssize_t written = ::write(fd, line.data(), line.size());
        ::close(fd);
    } catch (...) {
        // Logging is a courtesy; the call's answer matters more.
    }
}

std::vector<nlohmann::ordered_json> CallLog::Entries() const {
    std::vector<nlohmann::ordered_json> entries;
    ReadLines(RotatedPath(), entries);
    ReadLines(path_, entries);
    return entries;
}

void CallLog::Clear() const {
    for (const std::filesystem::path& path : {RotatedPath(), path_}) {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            throw BenchError(path.string() + ": cannot remove: " + std::strerror(errno));
        }
    }
}

}  // namespace korvel::sim
