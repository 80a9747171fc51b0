#include "base/lost_output.h"

#include <cerrno>
#include <cstring>

namespace korvel::base {

std::optional<std::string> LostOutput(std::ostream& out) {
    errno = 0;
    out.flush();
    if (!out.fail()) return std::nullopt;
    // errno names the reason only when this flush was the write that failed.
    const int reason = errno;
    return std::string("cannot write to standard output") +
           (reason != 0 ? std::string(": ") + std::strerror(reason) : std::string());
}

}  // namespace korvel::base
