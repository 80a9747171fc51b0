#ifndef KORVEL_COMMANDS_UNIT_TARGETS_H
#define KORVEL_COMMANDS_UNIT_TARGETS_H

#include <cstdint>
#include <string>
#include <vector>

#include "commands/exit_code.h"
#include "device/busy_retry.h"
#include "models/model_layout.h"

namespace korvel::commands {

// An attached unit whose target ID could not be read (busy, cannot be opened): it cannot be
// addressed, but it is a failure of the command, not a reason to leave the others alone.
struct UnlistedUnit {
    uint32_t index = 0;  // its place in the model's list
    ExitCode code = ExitCode::kDevice;
    std::string failure;
};

struct UnitTargets {
    std::vector<std::string> ids;  // in device-index order
    std::vector<UnlistedUnit> unlisted;
    uint32_t attached = 0;

    // "unit 3: its target ID could not be read: Target device is busy."
    static std::string FailureText(const UnlistedUnit& unit);
};

// The target IDs of every attached unit of the model, for --all. Refuses (before any unit is
// touched) when a unit has no ID or two units share one: such a unit would be addressed wrongly
// or twice. A count that changes while the units are listed means units came or went: the
// listing is taken again.
UnitTargets AllUnitTargets(const ModelLayout& model, const BusyRetry& retry);

}  // namespace korvel::commands

#endif
