/*
 * Writes the content to a temporary file in the target's own folder, syncs it and renames it over
 * the target. A failure on the way leaves the target as it was, removes the temporary file and
 * throws BenchError with the reason of the first step that failed. A writer killed midway leaves
 * its temporary file behind, and RemoveStaleTemporaries finds it by the same name pattern.
 */
#include "sim/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "sim/bench_error.h"

namespace korvel::sim {

namespace {

std::string TemporaryPrefix(const std::filesystem::path& path) {
    return "." + path.filename().string() + ".";
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        // write may take less than it was given: of 100 bytes it may take 60, and the next round
        // offers the other 40.
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
    // A bare name such as bench.json has an empty parent. Staying in the target's folder keeps the
    // rename within one filesystem, where it is atomic.
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::string pattern = (folder / (TemporaryPrefix(path) + "XXXXXX")).string();
    std::vector<char> temp_name(pattern.begin(), pattern.end());
    temp_name.push_back('\0');

    int fd = ::mkostemp(temp_name.data(), O_CLOEXEC);
    if (fd < 0) {
        throw BenchError(path.string() + ": cannot write: " + std::strerror(errno));
    }
    // mkostemp creates the file with mode 0600, so the mode is widened before the rename publishes
    // it. The fsync comes before the rename so that the new name does not point at unwritten data.
    bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
    // Kept now because close and unlink below may overwrite errno.
    int saved = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && ::rename(temp_name.data(), path.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlink(temp_name.data());
        throw BenchError(path.string() + ": cannot write: " + std::strerror(saved));
    }
    // No fsync of the folder: after a power cut the bench may be the one before, but it is
    // whole either way, and that sync made every write about forty times slower here.
}

void RemoveStaleTemporaries(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    // For bench.json this is ".bench.json.", 12 characters, so a leftover's name has 18.
    std::string prefix = TemporaryPrefix(path);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        // mkostemp adds exactly six characters.
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace korvel::sim
