#ifndef KORVEL_COMMANDS_UNREACHABLE_UNIT_H
#define KORVEL_COMMANDS_UNREACHABLE_UNIT_H

#include <optional>
#include <string>

#include "commands/command_error.h"
#include "device/busy_retry.h"
#include "models/model_layout.h"

namespace korvel::commands {

// Why the unit a command addresses cannot be opened, when the rack tells: no unit of the model,
// several where one was meant (status 6, with how to choose), or none bearing the target ID.
// Nothing when the rack looks as if the unit should open, or is too busy to tell; the library's
// "Connection error." then says all that is known. Busy answers are never retried here.
std::optional<CommandError> UnreachableUnit(const ModelLayout& model, const std::string& target,
                                            const BusyRetry& retry);

// Refuses before a command that would only ever fail to reach its unit (a watch) starts.
void CheckReachable(const ModelLayout& model, const std::string& target, const BusyRetry& retry);

}  // namespace korvel::commands

#endif
