#ifndef KORVEL_CLI_TEXT_FILE_H
#define KORVEL_CLI_TEXT_FILE_H

#include <string>

namespace korvel::cli {

// Profile files, through the project's one file reader and writer (base/). Failures are
// profile errors naming the file and the reason.

// Only a regular file, of at most a size no profile comes near; "-" is standard input.
std::string ReadTextFile(const std::string& path);
// Written beside the target and renamed over it, so a reader never sees half a profile and a
// failed write leaves the old file as it was. Replaces only a regular file the caller may
// write, never a device, pipe or symbolic link.
void WriteFileAtomically(const std::string& path, const std::string& contents);

}  // namespace korvel::cli

#endif
