/*
 * Formats a time point as UTC text, taking the date and time down to the second from strftime and
 * adding the milliseconds, for which strftime has no field.
 */
#include "base/utc_time_text.h"

#include <cstdio>
#include <ctime>

#include "base/platform.h"

namespace korvel::base {

std::string UtcTimeText(std::chrono::system_clock::time_point time) {
    using std::chrono::system_clock;
    // The remainder within the second: 1700000000007 ms gives 7, printed padded as .007.
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() %
        1000;
    const std::tm utc = UtcTime(system_clock::to_time_t(time));
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03lldZ",
                  static_cast<long long>(milliseconds));
    return text;
}

}  // namespace korvel::base
