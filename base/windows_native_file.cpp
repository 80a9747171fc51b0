#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>

#include "base/native_file.h"
#include "base/windows_text.h"

namespace korvel::base {

namespace {

// Byte-range locks on Windows are mandatory: the range locked lies far past the generation
// count at the start of a lock file, so reading and writing that stays free.
constexpr DWORD kLockOffsetHigh = 0x40000000;

HANDLE Native(const FileHandle& file) {
    return reinterpret_cast<HANDLE>(file.Get());
}

SystemError LastError() {
    return SystemError{static_cast<int>(::GetLastError())};
}

bool Fail(SystemError& error) {
    error = LastError();
    return false;
}

OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED overlapped{};
    overlapped.Offset = static_cast<DWORD>(offset);
    overlapped.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return overlapped;
}

OVERLAPPED LockRange() {
    return At(std::uint64_t{kLockOffsetHigh} << 32);
}

std::int64_t Nanoseconds(const FILETIME& time) {
    const std::uint64_t ticks = std::uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
    return static_cast<std::int64_t>(ticks) * 100;
}

DWORD DesiredAccess(Access access) {
    switch (access) {
        case Access::kRead:
            return GENERIC_READ;
        case Access::kReadWrite:
            return GENERIC_READ | GENERIC_WRITE;
        case Access::kAppend:
            // Without FILE_WRITE_DATA every write goes to the end; reading lets it be locked.
            return FILE_APPEND_DATA | FILE_READ_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
        case Access::kWrite:
            return GENERIC_WRITE;
    }
    return GENERIC_READ;
}

DWORD Disposition(Creation creation) {
    switch (creation) {
        case Creation::kExisting:
            return OPEN_EXISTING;
        case Creation::kAny:
            return OPEN_ALWAYS;
        case Creation::kNew:
        case Creation::kNewPrivate:
            return CREATE_NEW;
    }
    return OPEN_EXISTING;
}

// Shared as POSIX files are: others may read, write, rename and delete it meanwhile, so a log
// can be rotated and a bench replaced while someone has it open.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Backup semantics open a folder too, so it is refused as a folder rather than as a denial.
DWORD OpenFlags(Links links) {
    DWORD flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS;
    if (links == Links::kRefuse) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
    return flags;
}

FileHandle Open(const std::filesystem::path& path, DWORD access, DWORD disposition, DWORD flags) {
    HANDLE handle =
        ::CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition, flags, nullptr);
    return FileHandle(reinterpret_cast<FileHandle::Native>(handle));
}

}  // namespace

std::string SystemError::Reason() const {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason =
        length == 0 ? std::string() : Utf8FromWide(std::wstring_view(text, length));
    ::LocalFree(text);
    // Windows ends its texts with a full stop and a line break; ours go inside a sentence.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                               reason.back() == '.' || reason.back() == ' ')) {
        reason.pop_back();
    }
    return reason.empty() ? "Windows error " + std::to_string(code) : reason;
}
bool SystemError::IsMissing() const {
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}
bool SystemError::IsExisting() const {
    return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
}
// A link is opened as itself and refused by its kind, never by the open failing.
bool SystemError::IsLink() const {
    return false;
}
// Named pipes live in their own namespace, not among files.
bool SystemError::IsFifoWithoutReader() const {
    return false;
}

bool FileHandle::Close() {
    if (!IsOpen()) return true;
    HANDLE handle = reinterpret_cast<HANDLE>(std::exchange(native_, kNone));
    // Closing frees a lock only when the system gets round to it; the next taker must not wait.
    OVERLAPPED range = LockRange();
    ::UnlockFileEx(handle, 0, 1, 0, &range);
    return ::CloseHandle(handle) != 0;
}

FileHandle OpenFile(const std::filesystem::path& path, Access access, Links links,
                    Creation creation, SystemError& error) {
    FileHandle file = Open(path, DesiredAccess(access), Disposition(creation), OpenFlags(links));
    if (!file.IsOpen()) error = LastError();
    return file;
}

bool InfoOf(const FileHandle& file, FileInfo& info, SystemError& error) {
    info = FileInfo{};
    switch (::GetFileType(Native(file))) {
        case FILE_TYPE_CHAR:
            info.kind = FileKind::kCharacterDevice;
            return true;
        case FILE_TYPE_PIPE:
            info.kind = FileKind::kFifo;
            return true;
        case FILE_TYPE_DISK:
            break;
        default:
            return true;
    }
    BY_HANDLE_FILE_INFORMATION about{};
    if (!::GetFileInformationByHandle(Native(file), &about)) return Fail(error);
    if (about.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        info.kind = FileKind::kSymbolicLink;
    } else if (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        info.kind = FileKind::kDirectory;
    } else {
        info.kind = FileKind::kRegular;
    }
    info.identity = FileIdentity{
        about.dwVolumeSerialNumber,
        std::uint64_t{about.nFileIndexHigh} << 32 | about.nFileIndexLow,
        std::uint64_t{about.nFileSizeHigh} << 32 | about.nFileSizeLow,
        Nanoseconds(about.ftLastWriteTime),
        Nanoseconds(about.ftCreationTime),
    };
    info.lets_caller_write = (about.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0;
    info.permissions = "the read-only attribute";
    return true;
}

bool InfoAt(const std::filesystem::path& path, Links links, FileInfo& info, SystemError& error) {
    FileHandle file = Open(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, OpenFlags(links));
    if (!file.IsOpen()) return Fail(error);
    return InfoOf(file, info, error);
}

std::int64_t ReadSome(const FileHandle& file, char* buffer, std::size_t size, SystemError& error) {
    DWORD count = 0;
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (::ReadFile(Native(file), buffer, wanted, &count, nullptr)) return count;
    if (::GetLastError() == ERROR_HANDLE_EOF || ::GetLastError() == ERROR_BROKEN_PIPE) return 0;
    error = LastError();
    return -1;
}

bool WriteAll(const FileHandle& file, std::string_view bytes, SystemError& error) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!::WriteFile(Native(file), bytes.data(), size, &written, nullptr)) return Fail(error);
        if (written == 0) {
            error = SystemError{ERROR_WRITE_FAULT};
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

bool ReadAt(const FileHandle& file, std::uint64_t offset, void* bytes, std::size_t size) {
    OVERLAPPED at = At(offset);
    DWORD count = 0;
    return ::ReadFile(Native(file), bytes, static_cast<DWORD>(size), &count, &at) && count == size;
}

bool WriteAt(const FileHandle& file, std::uint64_t offset, const void* bytes, std::size_t size) {
    OVERLAPPED at = At(offset);
    DWORD count = 0;
    return ::WriteFile(Native(file), bytes, static_cast<DWORD>(size), &count, &at) && count == size;
}

bool SyncFile(const FileHandle& file, SystemError& error) {
    return ::FlushFileBuffers(Native(file)) || Fail(error);
}

// The only permission a file carries here is the read-only attribute, and a read-only file is
// never replaced; access lists come from the folder as for any new file.
bool AdoptPermissions(const FileHandle&, const FileInfo&, SystemError&) {
    return true;
}

bool CloseFile(FileHandle& file, SystemError& error) {
    return file.Close() || Fail(error);
}

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                SystemError& error) {
    return ::MoveFileExW(from.c_str(), to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
           Fail(error);
}

bool RemoveFile(const std::filesystem::path& path, SystemError& error) {
    return ::DeleteFileW(path.c_str()) || Fail(error);
}

bool IsThere(const std::filesystem::path& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Inherits the folder's access list: under %LOCALAPPDATA% that is the user's alone.
bool MakeFolder(const std::filesystem::path& path, SystemError& error) {
    return ::CreateDirectoryW(path.c_str(), nullptr) || Fail(error);
}

LockAttempt TryLock(const FileHandle& file, LockMode mode, SystemError& error) {
    DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
    if (mode == LockMode::kExclusive) flags |= LOCKFILE_EXCLUSIVE_LOCK;
    OVERLAPPED range = LockRange();
    if (::LockFileEx(Native(file), flags, 0, 1, 0, &range)) return LockAttempt::kTaken;
    const DWORD code = ::GetLastError();
    if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING) {
        return LockAttempt::kHeldElsewhere;
    }
    error = SystemError{static_cast<int>(code)};
    return LockAttempt::kFailed;
}

}  // namespace korvel::base
