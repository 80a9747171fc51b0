// Replaces a file so that readers and a crash see either the old or the new content.
#ifndef KORVEL_SIM_ATOMIC_FILE_H
#define KORVEL_SIM_ATOMIC_FILE_H

#include <filesystem>
#include <string_view>

namespace korvel::sim {

// Temporary file in the same folder, fsync, rename. Throws BenchError.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

}  // namespace korvel::sim

#endif
