#include "device/busy_retry.h"

#include <algorithm>

#include "device/korvel_api.h"
#include "device/korvel_settings.h"
#include "device/korvel_status.h"
#include "device/korvel_version.h"

namespace korvel {

std::chrono::milliseconds BusyRetryDelay(int retry) {
    constexpr std::chrono::milliseconds kFirst(100);
    constexpr std::chrono::milliseconds kLongest(2000);
    // Past 2 s the doubling no longer matters; stop before it could overflow.
    const int doublings = std::clamp(retry - 1, 0, 5);
    return std::min(kFirst * (1 << doublings), kLongest);
}

}  // namespace korvel

void KorvelApi::RetryBusyCalls(const korvel::BusyRetry& policy) {
    settings->busy_retry = policy;
    status->busy_retry = policy;
    version->busy_retry = policy;
}
