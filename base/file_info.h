// What the system says about a file, in terms every platform can fill.
#ifndef KORVEL_BASE_FILE_INFO_H
#define KORVEL_BASE_FILE_INFO_H

#include <cstdint>
#include <optional>
#include <string>

namespace korvel::base {

enum class FileKind {
    kRegular,
    kDirectory,
    kSymbolicLink,  // on Windows any reparse point: a link, a junction, a mount point
    kFifo,
    kCharacterDevice,
    kBlockDevice,
    kSocket,
    kOther,
};

// Which content a file holds: a write changes at least one of these.
struct FileIdentity {
    std::uint64_t volume = 0;  // device; volume serial number
    std::uint64_t file = 0;    // inode; file index
    std::uint64_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;  // status change; creation time on Windows, which has none

    bool operator==(const FileIdentity&) const = default;
};

struct FileInfo {
    FileKind kind = FileKind::kOther;
    FileIdentity identity;
    // Decided by the permission bits or the read-only attribute, not by access(): a 0444 file
    // says "keep" even to root, who may otherwise write anything.
    bool lets_caller_write = false;
    // For a refusal: "mode 0444", "the read-only attribute".
    std::string permissions;
    // Why the file is not the caller's to trust (someone else's), when it is not.
    std::optional<std::string> foreign_owner;
    // What a replacement takes over: POSIX mode bits, user and group; unused on Windows.
    std::uint32_t mode = 0;
    std::uint32_t user = 0;
    std::uint32_t group = 0;
};

}  // namespace korvel::base

#endif
