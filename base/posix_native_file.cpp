/*
 * Carries out the file operations on POSIX calls, turning errno into SystemError and struct stat
 * into FileInfo. OpenFile maps its choices to open() flags and hands the descriptor to a
 * FileHandle, which the reading, writing, locking and syncing functions borrow and Close releases.
 * Where a function takes an error, it fills it on failure and otherwise leaves it alone, so
 * callers look at the result first. To replace a file, write the new one, call AdoptPermissions
 * and SyncFile, and then RenameOver.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/native_file.h"

namespace korvel::base {

namespace {

// Must run straight after the failed call, before another library call can overwrite errno.
SystemError LastError() {
    return SystemError{errno};
}

// Returns false so that a caller can write "call succeeded || Fail(error)" as its whole result.
bool Fail(SystemError& error) {
    error = LastError();
    return false;
}

int Descriptor(const FileHandle& file) {
    return static_cast<int>(file.Get());
}

FileKind KindOf(mode_t mode) {
    // The type is a number within the S_IFMT bits, not a set of flags, so it is compared whole.
    switch (mode & S_IFMT) {
        case S_IFREG:
            return FileKind::kRegular;
        case S_IFDIR:
            return FileKind::kDirectory;
        case S_IFLNK:
            return FileKind::kSymbolicLink;
        case S_IFIFO:
            return FileKind::kFifo;
        case S_IFCHR:
            return FileKind::kCharacterDevice;
        case S_IFBLK:
            return FileKind::kBlockDevice;
        case S_IFSOCK:
            return FileKind::kSocket;
        default:
            return FileKind::kOther;
    }
}

bool CallerIsInGroup(gid_t group) {
    // POSIX leaves open whether getgroups() lists the effective group, so it is compared
    // separately.
    if (group == ::getegid()) return true;
    int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    // The first call only asked for the count. If this one fails, count is -1 and the loop finds
    // nothing.
    count = ::getgroups(count, groups.data());
    for (int i = 0; i < count; ++i) {
        if (groups[static_cast<std::size_t>(i)] == group) return true;
    }
    return false;
}

bool ModeLetsCallerWrite(const struct stat& info) {
    const uid_t caller = ::geteuid();
    if (caller == 0) return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    // The first class that fits decides, as in the kernel: the owner of a 0464 file may not write,
    // even when the group may.
    if (info.st_uid == caller) return (info.st_mode & S_IWUSR) != 0;
    if (CallerIsInGroup(info.st_gid)) return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}

std::int64_t Nanoseconds(const timespec& time) {
    // Widened before multiplying, so a narrower time_t cannot overflow; 2 s and 5 ns give
    // 2000000005.
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileInfo InfoFrom(const struct stat& stat) {
    FileInfo info;
    info.kind = KindOf(stat.st_mode);
    info.identity = FileIdentity{static_cast<std::uint64_t>(stat.st_dev),
                                 static_cast<std::uint64_t>(stat.st_ino),
                                 static_cast<std::uint64_t>(stat.st_size),
                                 Nanoseconds(stat.st_mtim), Nanoseconds(stat.st_ctim)};
    info.lets_caller_write = ModeLetsCallerWrite(stat);
    char mode[16];
    // The mask drops the type bits but keeps setuid, setgid and sticky: 0100444 shows as "mode
    // 0444".
    std::snprintf(mode, sizeof mode, "mode %04o", static_cast<unsigned>(stat.st_mode & 07777));
    info.permissions = mode;
    if (stat.st_uid != ::geteuid() && stat.st_uid != 0) {
        info.foreign_owner =
            "it belongs to user " + std::to_string(stat.st_uid) + ", neither you nor root";
    }
    info.mode = stat.st_mode & 07777;
    info.user = stat.st_uid;
    info.group = stat.st_gid;
    return info;
}

int OpenFlags(Access access, Links links, Creation creation) {
    // With O_NONBLOCK, opening a FIFO for reading returns at once, and opening it write-only
    // without a reader fails with ENXIO.
    int flags = O_NONBLOCK | O_CLOEXEC;
    switch (access) {
        case Access::kRead:
            flags |= O_RDONLY;
            break;
        case Access::kReadWrite:
            flags |= O_RDWR;
            break;
        case Access::kAppend:
            flags |= O_WRONLY | O_APPEND;
            break;
        case Access::kWrite:
            flags |= O_WRONLY;
            break;
    }
    // Covers the last part of the path only; links among its parent folders are still followed.
    if (links == Links::kRefuse) flags |= O_NOFOLLOW;
    if (creation == Creation::kAny) flags |= O_CREAT;
    if (creation == Creation::kNew || creation == Creation::kNewPrivate) flags |= O_CREAT | O_EXCL;
    return flags;
}

}  // namespace

std::string SystemError::Reason() const {
    return std::strerror(code);
}
bool SystemError::IsMissing() const {
    return code == ENOENT;
}
bool SystemError::IsExisting() const {
    return code == EEXIST;
}
bool SystemError::IsLink() const {
    // What open() gives for a link under O_NOFOLLOW, and also for a path that passes through too
    // many links.
    return code == ELOOP;
}
bool SystemError::IsFifoWithoutReader() const {
    return code == ENXIO;
}

bool FileHandle::Close() {
    if (!IsOpen()) return true;
    // The handle is emptied before close() runs, so a failed close is not tried again on a number
    // that may already belong to another file.
    return ::close(static_cast<int>(std::exchange(native_, kNone))) == 0;
}

FileHandle OpenFile(const std::filesystem::path& path, Access access, Links links,
                    Creation creation, SystemError& error) {
    // A file that replaces another starts private and takes that file's mode; any other new
    // file lets the umask (and a default ACL) decide.
    const mode_t mode = creation == Creation::kNewPrivate ? 0600 : 0666;
    // A failed open() returns -1, which is kNone, so the handle counts as unopened.
    FileHandle file(::open(path.c_str(), OpenFlags(access, links, creation), mode));
    if (!file.IsOpen()) error = LastError();
    return file;
}

bool InfoOf(const FileHandle& file, FileInfo& info, SystemError& error) {
    struct stat stat {};
    if (::fstat(Descriptor(file), &stat) != 0) return Fail(error);
    info = InfoFrom(stat);
    return true;
}

bool InfoAt(const std::filesystem::path& path, Links links, FileInfo& info, SystemError& error) {
    struct stat stat {};
    // Here kRefuse does not fail on a link: lstat() describes the link itself, and the caller
    // judges its kind.
    const int result =
        links == Links::kRefuse ? ::lstat(path.c_str(), &stat) : ::stat(path.c_str(), &stat);
    if (result != 0) return Fail(error);
    info = InfoFrom(stat);
    return true;
}

std::int64_t ReadSome(const FileHandle& file, char* buffer, std::size_t size, SystemError& error) {
    for (;;) {
        // May return fewer bytes than asked for before the end; only 0 means the end.
        const ssize_t count = ::read(Descriptor(file), buffer, size);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) error = LastError();
        return count;
    }
}

bool WriteAll(const FileHandle& file, std::string_view bytes, SystemError& error) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(Descriptor(file), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return Fail(error);
        // Without this, a write that takes nothing would loop for ever.
        if (written == 0) {
            error = SystemError{EIO};
            return false;
        }
        // A short write goes on with the rest: 4 of 10 bytes written leaves 6. After a failure,
        // earlier parts stay in the file.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool ReadAt(const FileHandle& file, std::uint64_t offset, void* bytes, std::size_t size) {
    // A single try: reaching the end of the file early counts as failure, though some bytes may
    // have been filled in.
    return ::pread(Descriptor(file), bytes, size, static_cast<off_t>(offset)) ==
           static_cast<ssize_t>(size);
}

bool WriteAt(const FileHandle& file, std::uint64_t offset, const void* bytes, std::size_t size) {
    // On Linux, pwrite() on an O_APPEND descriptor appends whatever the offset, so the handle must
    // not come from Access::kAppend.
    return ::pwrite(Descriptor(file), bytes, size, static_cast<off_t>(offset)) ==
           static_cast<ssize_t>(size);
}

bool SyncFile(const FileHandle& file, SystemError& error) {
    return ::fsync(Descriptor(file)) == 0 || Fail(error);
}

bool AdoptPermissions(const FileHandle& file, const FileInfo& replaced, SystemError& error) {
    // Unlike the mode given to open(), this one is not cut by the umask.
    if (::fchmod(Descriptor(file), replaced.mode) != 0) return Fail(error);
    // Root saving a user's file must not leave it owned by root.
    if (::geteuid() == 0 && ::fchown(Descriptor(file), replaced.user, replaced.group) != 0) {
        return Fail(error);
    }
    return true;
}

bool CloseFile(FileHandle& file, SystemError& error) {
    return file.Close() || Fail(error);
}

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                SystemError& error) {
    // Both paths must be on the same file system. Nothing is flushed here, so SyncFile has to come
    // first.
    return ::rename(from.c_str(), to.c_str()) == 0 || Fail(error);
}

bool RemoveFile(const std::filesystem::path& path, SystemError& error) {
    // Removes a symbolic link itself, not the file it points to.
    return ::unlink(path.c_str()) == 0 || Fail(error);
}

bool IsThere(const std::filesystem::path& path) {
    struct stat stat {};
    // Follows links, so a link to nothing counts as not there, as does a path that cannot be
    // examined.
    return ::stat(path.c_str(), &stat) == 0;
}

bool MakeFolder(const std::filesystem::path& path, SystemError& error) {
    // Makes one level only; a missing parent is an error.
    return ::mkdir(path.c_str(), 0700) == 0 || Fail(error);
}

LockAttempt TryLock(const FileHandle& file, LockMode mode, SystemError& error) {
    const int operation = mode == LockMode::kShared ? LOCK_SH : LOCK_EX;
    for (;;) {
        // flock() locks belong to the open file, not the process: a second OpenFile of the same
        // path competes with the first even within one program.
        if (::flock(Descriptor(file), operation | LOCK_NB) == 0) return LockAttempt::kTaken;
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) return LockAttempt::kHeldElsewhere;
        error = LastError();
        return LockAttempt::kFailed;
    }
}

}  // namespace korvel::base
