#ifndef KORVEL_CLI_TEXT_FILE_H
#define KORVEL_CLI_TEXT_FILE_H

#include <string>

namespace korvel::cli {

// Profile files. Failures are profile errors naming the file and the system's reason.
std::string ReadTextFile(const std::string& path);
// Written beside the target and renamed over it, so a reader never sees half a profile and a
// failed write leaves the old file as it was.
void WriteFileAtomically(const std::string& path, const std::string& contents);

}  // namespace korvel::cli

#endif
