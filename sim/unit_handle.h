// Handles carry the unit's serial in the pointer value itself, so a connect allocates nothing
// and a handle to a removed unit is recognised as such. Beside the serial a handle carries a
// check made with a secret of this process: a handle from another process, or a made-up value,
// opens nothing.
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
