#include "sim/call_log.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/file_error.h"
#include "base/file_lock.h"
#include "base/native_file.h"
#include "base/own_file.h"
#include "base/regular_file.h"
#include "base/utf8_path.h"
#include "sim/bench_error.h"
#include "sim/bench_lock.h"

namespace korvel::sim {

namespace {

// Room for a full log and the line that pushed it over; anything larger is not our log.
constexpr std::size_t kLongestLog = 2 * CallLog::kRotateBytes;

std::optional<base::FileHandle> OpenLocked(const std::filesystem::path& path) {
    std::optional<base::FileHandle> file =
        base::OpenOwnFile(path, base::Access::kAppend, base::Create::kYes);
    if (!base::LockWithin(*file, base::LockMode::kExclusive, BenchLock::kLongestWait,
                          base::Utf8Of(path))) {
        return std::nullopt;
    }
    return file;
}

std::filesystem::path RotatedPathOf(const std::filesystem::path& path) {
    std::filesystem::path rotated = path;
    rotated += ".1";
    return rotated;
}

// Only lines that are log entries: a name shared with something else shows nothing of it.
void ReadEntries(const std::filesystem::path& path, std::vector<nlohmann::ordered_json>& entries) {
    std::optional<base::FileHandle> opened =
        base::OpenOwnFile(path, base::Access::kRead, base::Create::kNo);
    if (!opened) return;
    base::OpenedFile file{std::move(*opened), {}};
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
        std::optional<base::FileHandle> file = OpenLocked(path_);
        if (!file) return;
        base::FileInfo opened;
        base::FileInfo named;
        base::SystemError error;
        // Rotate only the file still under the name; another process may have done it already.
        if (base::InfoOf(*file, opened, error) &&
            opened.identity.size >= static_cast<std::uint64_t>(kRotateBytes) &&
            base::InfoAt(path_, base::Links::kRefuse, named, error) &&
            named.identity.volume == opened.identity.volume &&
            named.identity.file == opened.identity.file &&
            base::RenameOver(path_, RotatedPath(), error)) {
            file = OpenLocked(path_);
            if (!file) return;
        }
        base::WriteAll(*file, line, error);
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
        base::SystemError error;
        if (!base::RemoveFile(path, error) && !error.IsMissing()) {
            base::FailOn("remove", path, error.Reason());
        }
    }
}

}  // namespace korvel::sim
