#ifndef KORVEL_COMMANDS_UNIT_TARGETS_H
#define KORVEL_COMMANDS_UNIT_TARGETS_H

#include <string>
#include <vector>

#include "device/busy_retry.h"
#include "models/model_layout.h"

namespace korvel::commands {

// The target IDs of every attached unit of the model, in device-index order, for --all.
// Refuses (before any unit is touched) when a unit cannot be opened or has no ID, or when two
// units share one: such a unit could not be addressed, or would be addressed twice.
std::vector<std::string> AllUnitTargets(const ModelLayout& model, const BusyRetry& retry);

}  // namespace korvel::commands

#endif
