#ifndef KORVEL_COMMANDS_RENAME_UNIT_H
#define KORVEL_COMMANDS_RENAME_UNIT_H

#include <string>

#include "device/busy_retry.h"
#include "models/model_layout.h"

namespace korvel::commands {

// Gives a unit a new target ID without asking. An empty `target` is Set ID's own rule: the
// model's single attached unit, refused when several answer; any other names the unit bearing
// it. Throws CommandError.
void RenameUnit(const ModelLayout& model, const std::string& target, const std::string& new_id,
                const BusyRetry& retry);

}  // namespace korvel::commands

#endif
