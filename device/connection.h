#ifndef KORVEL_DEVICE_CONNECTION_H
#define KORVEL_DEVICE_CONNECTION_H

#include <cstdint>
#include <string>

#include "device/korvel_contract.h"
#include "device/korvel_library.h"

namespace korvel {

// The connection rule: an empty target ID opens the model's single attached unit, any other
// text (blanks included) the unit bearing exactly that ID.
KorvelHandle OpenUnitByTargetId(int32_t model_type, const std::string& target_id);

}  // namespace korvel

#endif
