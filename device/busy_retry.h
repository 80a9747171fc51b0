#ifndef KORVEL_DEVICE_BUSY_RETRY_H
#define KORVEL_DEVICE_BUSY_RETRY_H

#include <chrono>
#include <cstdint>
#include <functional>

#include "device/korvel_contract.h"

namespace korvel {

// How often a library call that answers "busy" is made again. The default makes every call
// once, as the desktop program does; any other answer is never retried.
struct BusyRetry {
    int retries = 0;
    // Waits between the calls; this layer has no clock of its own. Needed when retries > 0.
    std::function<void(std::chrono::milliseconds)> wait;
};

// The pause before the first retry, doubled before each further one, up to the longest.
inline constexpr std::chrono::milliseconds kFirstBusyPause{100};
inline constexpr std::chrono::milliseconds kLongestBusyPause{2000};

// The pause before retry number `retry` (from 1).
std::chrono::milliseconds BusyRetryDelay(int retry);

// Makes `call` (returning a result code) and, while it answers busy, again, up to the
// policy's retries.
template <typename Call>
int32_t CallRetryingBusy(const BusyRetry& policy, Call&& call) {
    int32_t rc = call();
    for (int retry = 1; rc == kBusy && retry <= policy.retries; ++retry) {
        policy.wait(BusyRetryDelay(retry));
        rc = call();
    }
    return rc;
}

}  // namespace korvel

#endif
