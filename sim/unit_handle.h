// Handles carry the unit's serial in the pointer value itself, so a connect allocates nothing
// and a handle to a removed unit is recognised as such. A secret of this process goes in too:
// beside the serial as a check in a 64-bit pointer, as the key the serial is permuted with in a
// 32-bit one. A handle from another process, or a made-up value, opens nothing but by a chance
// of 1 in 2^32, or of the bench's units in 2^32 with 32 bits.
#ifndef KORVEL_SIM_UNIT_HANDLE_H
#define KORVEL_SIM_UNIT_HANDLE_H

#include <cstdint>
#include <optional>

#include "device/korvel_library.h"

namespace korvel::sim {

// `serial` is at most UINT32_MAX, as the bench keeps it.
KorvelHandle HandleForSerial(uint64_t serial);

// The serial a handle from this library in this process carries; nothing for any other value.
std::optional<uint64_t> SerialOfHandle(KorvelHandle handle);

}  // namespace korvel::sim

#endif
