// Reading a file that must be a regular one: a FIFO, a device or a directory is refused at
// once instead of hanging the reader or filling its memory.
#ifndef KORVEL_BASE_REGULAR_FILE_H
#define KORVEL_BASE_REGULAR_FILE_H

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "base/file_handle.h"
#include "base/file_info.h"
#include "base/native_file.h"

namespace korvel::base {

struct OpenedFile {
    FileHandle file;
    FileInfo info;
};

// Opens a regular file for reading without blocking on the open; nullopt when nothing is
// there. Throws FileError.
std::optional<OpenedFile> OpenRegularFile(const std::filesystem::path& path, Links links);

// The rest of an opened file, failing past `max_bytes`. Throws FileError.
std::string ReadToEnd(const OpenedFile& file, const std::filesystem::path& path,
                      std::size_t max_bytes);

// Both of the above; a missing file is an error too.
std::string ReadRegularFile(const std::filesystem::path& path, Links links, std::size_t max_bytes);

}  // namespace korvel::base

#endif
