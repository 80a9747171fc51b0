// A bounded wait for a file lock: a process that keeps a lock for ever must not hang everyone
// else for ever too.
#ifndef KORVEL_BASE_FILE_LOCK_H
#define KORVEL_BASE_FILE_LOCK_H

#include <chrono>
#include <string>

#include "base/file_handle.h"
#include "base/native_file.h"

namespace korvel::base {

// Takes a `mode` lock on `file` within `limit`; false when it could not. Other errors throw
// FileError naming `what`.
bool LockWithin(const FileHandle& file, LockMode mode, std::chrono::milliseconds limit,
                const std::string& what);

}  // namespace korvel::base

#endif
