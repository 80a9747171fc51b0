// How korvel-sim names a unit: "3" (position in `list`), "selk:1" (the model's connect
// index), "id:CAM1" or plainly "CAM1" (target ID).
#ifndef KORVEL_SIM_UNIT_SELECTOR_H
#define KORVEL_SIM_UNIT_SELECTOR_H

#include <cstddef>
#include <string_view>

#include "sim/bench.h"

namespace korvel::sim {

// Position of the unit `text` names. Throws ToolError naming the unit.
std::size_t SelectUnit(const Bench& bench, std::string_view text);

}  // namespace korvel::sim

#endif
