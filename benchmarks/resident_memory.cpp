/*
 * Looks up one named line of /proc/self/status, reading the file afresh on each call.
 */
#include "benchmarks/resident_memory.h"

#include <fstream>
#include <string>

namespace korvel::bench {

namespace {

int64_t StatusKiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // For "VmRSS:   5120 kB" this gives 5120: stoll skips the blanks and stops at the unit.
        if (line.starts_with(key + ":")) return std::stoll(line.substr(key.size() + 1));
    }
    return -1;
}

}  // namespace

int64_t ResidentKiB() {
    return StatusKiB("VmRSS");
}

int64_t PeakResidentKiB() {
    return StatusKiB("VmHWM");
}

}  // namespace korvel::bench
