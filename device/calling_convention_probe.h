// On 32-bit x86 a library's functions may be cdecl (the caller takes the arguments off the
// stack) or stdcall (the function does), and calling one as the other corrupts the stack. One
// harmless call with the stack pointer compared before and after tells them apart, as
// compilers' run-time checks do.
#ifndef KORVEL_DEVICE_CALLING_CONVENTION_PROBE_H
#define KORVEL_DEVICE_CALLING_CONVENTION_PROBE_H

#include <cstdint>
#include <optional>

#include "device/library_table.h"

namespace korvel {

// True where the probe exists, that is on 32-bit x86.
bool CallingConventionsDiffer();

struct ConventionProbe {
    std::optional<CallingConvention> convention;  // empty: the call left an unexpected stack
    unsigned bytes_left = 0;                      // what the function left for its caller to pop
};

// Calls `get_device_count` (Korvel_GetDeviceCount) once for model 0, whatever its convention,
// and restores the stack after it. Only where CallingConventionsDiffer().
ConventionProbe ProbeGetDeviceCount(void* get_device_count);

}  // namespace korvel

#endif
