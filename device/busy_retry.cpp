#include "device/busy_retry.h"

#include <algorithm>

#include "device/korvel_api.h"
#include "device/korvel_settings.h"
#include "device/korvel_status.h"
#include "device/korvel_version.h"

namespace korvel {

std::chrono::milliseconds BusyRetryDelay(int retry) {
    std::chrono::milliseconds pause = kFirstBusyPause;
    // Doubling stops at the longest pause, so no count of retries can overflow it.
    for (int i = 1; i < retry && pause < kLongestBusyPause; ++i) pause *= 2;
    return std::min(pause, kLongestBusyPause);
}

}  // namespace korvel

void KorvelApi::RetryBusyCalls(const korvel::BusyRetry& policy) {
    settings->busy_retry = policy;
    status->busy_retry = policy;
    version->busy_retry = policy;
}
