#include "base/own_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/file_error.h"
#include "base/file_type.h"

namespace korvel::base {

namespace {

void RequireOwnRegularFile(const char* action, const std::filesystem::path& path,
                           const struct stat& info) {
    RequireRegularFile(action, path, info);
    if (info.st_uid != ::geteuid() && info.st_uid != 0) {
        FailOn(action, path,
               "it belongs to user " + std::to_string(info.st_uid) + ", neither you nor root");
    }
}

// Why an open failed, said about the file where it is the file's fault: in a sticky folder
// the kernel answers "permission denied" for a link or file someone else planted.
[[noreturn]] void FailToOpen(const char* action, const std::filesystem::path& path, int error) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) RequireOwnRegularFile(action, path, info);
    // A FIFO without a reader, opened for writing without blocking, answers ENXIO.
    FailOn(action, path,
           error == ELOOP || error == ENXIO ? "it is not a regular file" : std::strerror(error));
}

}  // namespace

std::optional<FileDescriptor> OpenOwnFile(const std::filesystem::path& path, int access,
                                          Create create) {
    const char* action = (access & O_ACCMODE) == O_RDONLY ? "read" : "write";
    int flags = access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    if (create == Create::kYes) flags |= O_CREAT;
    FileDescriptor fd(::open(path.c_str(), flags, 0666));
    if (!fd.IsOpen()) {
        const int error = errno;
        if (error == ENOENT && create == Create::kNo) return std::nullopt;
        FailToOpen(action, path, error);
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) FailOn(action, path, std::strerror(errno));
    RequireOwnRegularFile(action, path, info);
    return fd;
}

void MakePrivateFolders(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) return;
    MakePrivateFolders(folder.parent_path() == folder ? std::filesystem::path()
                                                      : folder.parent_path());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        FailOn("create the folder", folder, std::strerror(errno));
    }
}

}  // namespace korvel::base
