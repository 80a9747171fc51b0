// A bounded wait for an flock(2) lock: a process that keeps a lock for ever must not hang
// everyone else for ever too.
#ifndef KORVEL_BASE_FILE_LOCK_H
#define KORVEL_BASE_FILE_LOCK_H

#include <chrono>

namespace korvel::base {

// Takes `operation` (LOCK_SH or LOCK_EX) on `fd` within `limit`; false when it could not.
// Other errors throw FileError naming `what`.
bool LockWithin(int fd, int operation, std::chrono::milliseconds limit, const char* what);

}  // namespace korvel::base

#endif
