// Output a script never got is a failure: the tools flush standard output before they exit and
// report a write that did not reach it (a full disk, a closed descriptor) instead of success.
#ifndef KORVEL_BASE_LOST_OUTPUT_H
#define KORVEL_BASE_LOST_OUTPUT_H

#include <optional>
#include <ostream>
#include <string>

namespace korvel::base {

// Flushes `out`; when something written to it was lost, the one line that says so.
std::optional<std::string> LostOutput(std::ostream& out);

}  // namespace korvel::base

#endif
