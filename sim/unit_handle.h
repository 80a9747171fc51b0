// Handles carry the unit's serial in the pointer value itself: a connect allocates nothing,
// and a handle to a removed unit is recognised as such.
#ifndef KORVEL_SIM_UNIT_HANDLE_H
#define KORVEL_SIM_UNIT_HANDLE_H

#include <cstdint>
#include <optional>

#include "device/korvel_library.h"

namespace korvel::sim {

KorvelHandle HandleForSerial(uint64_t serial);

// The serial a handle from this library carries; nothing for a zero or foreign value.
std::optional<uint64_t> SerialOfHandle(KorvelHandle handle);

}  // namespace korvel::sim

#endif
