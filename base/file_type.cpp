#include "base/file_type.h"

#include <unistd.h>

#include <vector>

#include "base/file_error.h"

namespace korvel::base {

namespace {

bool CallerIsInGroup(gid_t group) {
    if (group == ::getegid()) return true;
    int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    count = ::getgroups(count, groups.data());
    for (int i = 0; i < count; ++i) {
        if (groups[static_cast<std::size_t>(i)] == group) return true;
    }
    return false;
}

}  // namespace

std::string FileTypeName(mode_t mode) {
    switch (mode & S_IFMT) {
        case S_IFREG:
            return "a regular file";
        case S_IFDIR:
            return "a directory";
        case S_IFLNK:
            return "a symbolic link";
        case S_IFIFO:
            return "a named pipe (FIFO)";
        case S_IFCHR:
            return "a character device";
        case S_IFBLK:
            return "a block device";
        case S_IFSOCK:
            return "a socket";
        default:
            return "not a regular file";
    }
}

void RequireRegularFile(const char* action, const std::filesystem::path& path,
                        const struct stat& info) {
    if (!S_ISREG(info.st_mode)) {
        FailOn(action, path, "it is " + FileTypeName(info.st_mode) + ", not a regular file");
    }
}

bool ModeLetsCallerWrite(const struct stat& info) {
    const uid_t caller = ::geteuid();
    if (caller == 0) return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (info.st_uid == caller) return (info.st_mode & S_IWUSR) != 0;
    if (CallerIsInGroup(info.st_gid)) return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}

}  // namespace korvel::base
