// Replaces a file so that readers and a crash see either the old or the new content.
#ifndef KORVEL_SIM_ATOMIC_FILE_H
#define KORVEL_SIM_ATOMIC_FILE_H

#include <filesystem>
#include <string_view>

namespace korvel::sim {

// Temporary file in the same folder, fsync, rename. Throws BenchError.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

// Removes temporary files that writers killed mid-write left beside `path`. Only safe while
// no other writer can be at work, i.e. under the bench's exclusive lock.
void RemoveStaleTemporaries(const std::filesystem::path& path);

}  // namespace korvel::sim

#endif
