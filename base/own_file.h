// Files that live beside another file and belong to the caller, such as a lock or a log.
// In a folder others can write, a planted symbolic link or someone else's file must not
// make the caller write where they chose.
#ifndef KORVEL_BASE_OWN_FILE_H
#define KORVEL_BASE_OWN_FILE_H

#include <filesystem>
#include <optional>

#include "base/file_handle.h"
#include "base/native_file.h"

namespace korvel::base {

// kPrivate: like kYes, but a new file is the caller's alone (0600) whatever the umask.
enum class Create { kNo, kYes, kPrivate };

// Opens `path` for `access`, never through a symbolic link and never blocking on the open.
// Refuses anything but a regular file owned by the caller or root (where files have owners).
// A new file follows the umask. nullopt when it does not exist and `create` is kNo.
// Throws FileError.
std::optional<FileHandle> OpenOwnFile(const std::filesystem::path& path, Access access,
                                      Create create);

// Makes `folder` and any missing parents; new ones are the caller's alone (0700).
// Throws FileError.
void MakePrivateFolders(const std::filesystem::path& folder);

}  // namespace korvel::base

#endif
