#ifndef KORVEL_BENCHMARKS_RESIDENT_MEMORY_H
#define KORVEL_BENCHMARKS_RESIDENT_MEMORY_H

#include <cstdint>

namespace korvel::bench {

// The process's resident set now and at its peak, in KiB, from /proc/self/status.
int64_t ResidentKiB();
int64_t PeakResidentKiB();

}  // namespace korvel::bench

#endif
