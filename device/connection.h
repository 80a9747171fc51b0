#ifndef KORVEL_DEVICE_CONNECTION_H
#define KORVEL_DEVICE_CONNECTION_H

#include <cstdint>
#include <string>

#include "device/korvel_library.h"

namespace korvel {

// Result code the system itself gives when no device could be opened.
inline constexpr int32_t kConnectionError = 1;

// The connection rule: an empty target ID opens the model's single attached unit, any other
// text (blanks included) the unit bearing exactly that ID.
KorvelHandle OpenUnitByTargetId(int32_t model_type, const std::string& target_id);

}  // namespace korvel

#endif
