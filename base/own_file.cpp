/*
 * Opens files that must be regular and owned by the caller or root, and makes private folders.
 * OpenOwnFile opens first and then checks the open handle; when the open itself fails, FailToOpen
 * looks at the path to give a better reason.
 */
#include "base/own_file.h"

#include <string>

#include "base/file_error.h"
#include "base/file_type.h"

namespace korvel::base {

namespace {

void RequireOwnRegularFile(const char* action, const std::filesystem::path& path,
                           const FileInfo& info) {
    RequireRegularFile(action, path, info);
    if (info.foreign_owner) FailOn(action, path, *info.foreign_owner);
}

// Why an open failed, said about the file where it is the file's fault: in a sticky folder
// the kernel answers "permission denied" for a link or file someone else planted.
[[noreturn]] void FailToOpen(const char* action, const std::filesystem::path& path,
                             const SystemError& error) {
    FileInfo info;
    SystemError ignored;
    // Looks at a link itself, not its target. This throws when the file explains the failure;
    // otherwise the system's reason below is used.
    if (InfoAt(path, Links::kRefuse, info, ignored)) RequireOwnRegularFile(action, path, info);
    FailOn(action, path,
           error.IsLink() || error.IsFifoWithoutReader() ? "it is not a regular file"
                                                         : error.Reason());
}

}  // namespace

std::optional<FileHandle> OpenOwnFile(const std::filesystem::path& path, Access access,
                                      Create create) {
    const char* action = access == Access::kRead ? "read" : "write";
    SystemError error;
    FileHandle file;
    if (create == Create::kPrivate) {
        file = OpenFile(path, access, Links::kRefuse, Creation::kNewPrivate, error);
        if (!file.IsOpen() && error.IsExisting()) {
            // Exclusive creation also reports a symbolic link as existing; this second open then
            // refuses it.
            file = OpenFile(path, access, Links::kRefuse, Creation::kExisting, error);
        }
    } else {
        file = OpenFile(path, access, Links::kRefuse,
                        create == Create::kYes ? Creation::kAny : Creation::kExisting, error);
    }
    if (!file.IsOpen()) {
        if (error.IsMissing() && create == Create::kNo) return std::nullopt;
        FailToOpen(action, path, error);
    }
    FileInfo info;
    // Asks about the open handle, not the path, so renaming another file into place cannot change
    // which file is checked.
    if (!InfoOf(file, info, error)) FailOn(action, path, error.Reason());
    RequireOwnRegularFile(action, path, info);
    return file;
}

void MakePrivateFolders(const std::filesystem::path& folder) {
    if (folder.empty() || IsThere(folder)) return;
    // Parents come first. A root is its own parent, so it is turned into an empty path, which ends
    // the recursion.
    MakePrivateFolders(folder.parent_path() == folder ? std::filesystem::path()
                                                      : folder.parent_path());
    SystemError error;
    // Another process may have made the folder since the check, and "a/b/" finds "a/b" just made
    // as its parent; neither is an error.
    if (!MakeFolder(folder, error) && !error.IsExisting()) {
        FailOn("create the folder", folder, error.Reason());
    }
}

}  // namespace korvel::base
