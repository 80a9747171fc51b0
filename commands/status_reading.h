#ifndef KORVEL_COMMANDS_STATUS_READING_H
#define KORVEL_COMMANDS_STATUS_READING_H

#include <optional>
#include <string>

#include "commands/device_calls.h"
#include "device/busy_retry.h"
#include "models/model_layout.h"

namespace korvel::commands {

// One read of a unit's status, kept whether it worked or not: a failed read is news to a
// watcher, not the end of the command.
struct StatusReading {
    std::optional<UnitStatus> status;
    std::string error;  // the program's message, when `status` is empty
};

StatusReading ReadStatusOf(const ModelLayout& model, const std::string& target,
                           const BusyRetry& retry);

// Whether a watcher would see a change: REF, VIDEO or the failure differ.
bool SameSignals(const StatusReading& a, const StatusReading& b);

}  // namespace korvel::commands

#endif
