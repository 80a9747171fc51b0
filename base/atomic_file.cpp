#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "base/file_descriptor.h"
#include "base/file_error.h"
#include "base/file_type.h"

namespace korvel::base {

namespace {

constexpr std::string_view kTemporaryMark = ".korvel-tmp-";
constexpr std::string_view kNameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 6;

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.parent_path().empty() ? "." : path.parent_path();
}

std::string TemporaryPrefix(const std::filesystem::path& path) {
    return "." + path.filename().string() + std::string(kTemporaryMark);
}

bool IsTemporaryName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kRandomLetters || !name.starts_with(prefix)) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return kNameLetters.find(c) != std::string_view::npos; });
}

std::string RandomLetters() {
    // Only uniqueness matters, and O_EXCL guards that.
    static thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kNameLetters.size() - 1);
    std::string letters;
    for (std::size_t i = 0; i < kRandomLetters; ++i) letters += kNameLetters[pick(generator)];
    return letters;
}

// What the replaced file was, when there is one to replace.
std::optional<struct stat> FileToReplace(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::nullopt;
        FailOn("write", path, std::strerror(errno));
    }
    RequireRegularFile("write", path, info);
    if (!ModeLetsCallerWrite(info)) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        FailOn("write", path, std::string("it is read-only (mode ") + mode + "); not replaced");
    }
    return info;
}

// A new file made with 0666 lets the umask (and a default ACL) decide, as for any new file;
// one that replaces another starts private and takes that file's mode.
FileDescriptor CreateTemporary(const std::filesystem::path& path, bool replacing,
                               std::string& name) {
    const std::string stem = (FolderOf(path) / TemporaryPrefix(path)).string();
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = stem + RandomLetters();
        FileDescriptor fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 replacing ? 0600 : 0666));
        if (fd.IsOpen()) return fd;
        if (errno != EEXIST) FailOn("write", path, std::strerror(errno));
    }
    FailOn("write", path, "no free temporary name beside it");
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool TakeOver(int fd, const struct stat& replaced) {
    if (::fchmod(fd, replaced.st_mode & 07777) != 0) return false;
    // Root saving a user's file must not leave it owned by root.
    if (::geteuid() == 0 && ::fchown(fd, replaced.st_uid, replaced.st_gid) != 0) return false;
    return true;
}

}  // namespace

void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view content) {
    const std::optional<struct stat> replaced = FileToReplace(path);
    std::string temporary;
    FileDescriptor fd = CreateTemporary(path, replaced.has_value(), temporary);
    bool ok = (!replaced || TakeOver(fd.Get(), *replaced)) && WriteAll(fd.Get(), content) &&
              ::fsync(fd.Get()) == 0;
    int error = ok ? 0 : errno;
    if (fd.Close() != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        FailOn("write", path, std::strerror(error));
    }
    // The file's data is synced before the rename, so after a crash the name holds the old
    // content or the new, whole either way. The folder is not synced: that would only settle
    // which of the two, and it made every bench write some forty times slower.
}

void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = TemporaryPrefix(path);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), error)) {
        const std::string name = entry.path().filename().string();
        if (IsTemporaryName(name, prefix) &&
            std::filesystem::is_regular_file(entry.symlink_status(error))) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace korvel::base
