#ifndef KORVEL_COMMANDS_UNIT_REPORT_H
#define KORVEL_COMMANDS_UNIT_REPORT_H

#include <nlohmann/json.hpp>
#include <string>

#include "commands/exit_code.h"

namespace korvel::commands {

// One unit's part of a command: what it prints, and the failure it ends with, if any, after
// printing (a diff prints its differences and still fails).
struct UnitReport {
    std::string text;  // whole lines
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    ExitCode failure_code = ExitCode::kOk;
    std::string failure;
    // The exit status reports a change a dry run found, not a fault: a rack names it per unit
    // and does not count it among the failed units.
    bool planned_change = false;
};

}  // namespace korvel::commands

#endif
