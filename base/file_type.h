// What a path names, in words for messages, and the checks every file of ours passes.
#ifndef KORVEL_BASE_FILE_TYPE_H
#define KORVEL_BASE_FILE_TYPE_H

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace korvel::base {

// "a named pipe (FIFO)", "a symbolic link", ...
std::string FileTypeName(mode_t mode);

// Throws FileError "cannot ACTION PATH: it is a directory, not a regular file" unless it is one.
void RequireRegularFile(const char* action, const std::filesystem::path& path,
                        const struct stat& info);

// Whether the mode bits let the caller replace the file. Decided by the bits, not access(): a
// 0444 file says "keep" even to root, who may otherwise write anything.
bool ModeLetsCallerWrite(const struct stat& info);

}  // namespace korvel::base

#endif
