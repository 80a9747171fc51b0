// What a path names, in words for messages, and the check every file of ours passes.
#ifndef KORVEL_BASE_FILE_TYPE_H
#define KORVEL_BASE_FILE_TYPE_H

#include <filesystem>
#include <string>

#include "base/file_info.h"

namespace korvel::base {

// "a named pipe (FIFO)", "a symbolic link", ...
std::string FileTypeName(FileKind kind);

// Throws FileError "cannot ACTION PATH: it is a directory, not a regular file" unless it is one.
void RequireRegularFile(const char* action, const std::filesystem::path& path,
                        const FileInfo& info);

}  // namespace korvel::base

#endif
