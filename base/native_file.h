// The one place this project asks the operating system about files (posix_native_file.cpp or
// windows_native_file.cpp, chosen by the build). Paths are UTF-8 in the program and go to the
// system as it wants them: bytes on POSIX, UTF-16 on Windows. Everything else in base/ is
// written on top of these.
#ifndef KORVEL_BASE_NATIVE_FILE_H
#define KORVEL_BASE_NATIVE_FILE_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/file_handle.h"
#include "base/file_info.h"

namespace korvel::base {

// errno, or GetLastError() on Windows.
struct SystemError {
    int code = 0;

    std::string Reason() const;
    bool IsMissing() const;
    bool IsExisting() const;
    // The path itself is a symbolic link that was not to be followed.
    bool IsLink() const;
    // A FIFO without a reader, opened for writing without blocking.
    bool IsFifoWithoutReader() const;
};

// Whether a symbolic link at the path itself is followed or refused.
enum class Links { kFollow, kRefuse };

enum class Access { kRead, kReadWrite, kAppend, kWrite };

enum class Creation {
    kExisting,    // only a file that is there
    kAny,         // that file, or a new one
    kNew,         // a new one only; it follows the umask
    kNewPrivate,  // a new one only, the caller's alone until it takes over another's mode
};

// Never blocks on the open (a FIFO waits for a writer otherwise), is not inherited by child
// processes, and on Windows lets others read, write, rename and delete the file meanwhile, as
// POSIX does. An unopened handle on failure, with `error` set.
FileHandle OpenFile(const std::filesystem::path& path, Access access, Links links,
                    Creation creation, SystemError& error);

bool InfoOf(const FileHandle& file, FileInfo& info, SystemError& error);
bool InfoAt(const std::filesystem::path& path, Links links, FileInfo& info, SystemError& error);

// Bytes read, 0 at the end, -1 on failure.
std::int64_t ReadSome(const FileHandle& file, char* buffer, std::size_t size, SystemError& error);
bool WriteAll(const FileHandle& file, std::string_view bytes, SystemError& error);
// At an offset, leaving appends and other readers alone; false when fewer bytes moved.
bool ReadAt(const FileHandle& file, std::uint64_t offset, void* bytes, std::size_t size);
bool WriteAt(const FileHandle& file, std::uint64_t offset, const void* bytes, std::size_t size);

bool SyncFile(const FileHandle& file, SystemError& error);
// The replaced file's mode (and, for root, its owner) onto its replacement.
bool AdoptPermissions(const FileHandle& file, const FileInfo& replaced, SystemError& error);
bool CloseFile(FileHandle& file, SystemError& error);

// Renames over whatever regular file `to` names, in one step, the data on disk first.
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                SystemError& error);
bool RemoveFile(const std::filesystem::path& path, SystemError& error);
bool IsThere(const std::filesystem::path& path);
// New folders are the caller's alone.
bool MakeFolder(const std::filesystem::path& path, SystemError& error);

enum class LockMode { kShared, kExclusive };
enum class LockAttempt { kTaken, kHeldElsewhere, kFailed };
// Does not wait. Closing the handle releases the lock.
LockAttempt TryLock(const FileHandle& file, LockMode mode, SystemError& error);

}  // namespace korvel::base

#endif
