// Replacing a file so that readers and a crash see either the old content or the new one.
#ifndef KORVEL_BASE_ATOMIC_FILE_H
#define KORVEL_BASE_ATOMIC_FILE_H

#include <filesystem>
#include <string_view>

namespace korvel::base {

// Writes a temporary file beside `path` (".NAME.korvel-tmp-XXXXXX"), syncs it and renames it
// over `path`. Replaces only a regular file, never a symbolic link, device or pipe, and only
// one whose mode bits let the caller write; it keeps that file's mode (and, for root, its
// owner). A new file follows the umask. Throws FileError.
void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view content);

// Removes the temporaries that writers killed mid-write left beside `path`, and nothing else.
// Only safe while no other writer of `path` can be at work.
void RemoveStaleTemporaries(const std::filesystem::path& path);

}  // namespace korvel::base

#endif
