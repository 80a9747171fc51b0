#ifndef KORVEL_CLI_UNIT_RUNNER_H
#define KORVEL_CLI_UNIT_RUNNER_H

#include <functional>
#include <ostream>
#include <string>

#include "cli/command_options.h"
#include "commands/unit_report.h"
#include "models/model_layout.h"

namespace korvel::cli {
using namespace korvel::commands;

// Runs one unit's part of a command on the unit the options address, or with --all on every
// attached unit by its target ID. Prints the reports (text, or JSON with --json) and then
// throws the failure, if any. With --all every unit is tried, so one busy unit does not stop a
// rack; each text line starts with the unit's ID and the exit status is the most urgent failure
// among the units (MoreUrgent).
void RunOnUnits(const ModelLayout& model, const CommandOptions& options, std::ostream& out,
                const std::function<UnitReport(const std::string& target)>& run_unit);

}  // namespace korvel::cli

#endif
