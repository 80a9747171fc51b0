// What a device accepts as a target ID.
#ifndef KORVEL_SIM_TARGET_ID_H
#define KORVEL_SIM_TARGET_ID_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "device/korvel_contract.h"

namespace korvel::sim {

// Why `id` cannot be stored (too long, a control character, not UTF-8), or nothing when it can.
std::optional<std::string> TargetIdProblem(std::string_view id);

}  // namespace korvel::sim

#endif
