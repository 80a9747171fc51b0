#ifndef KORVEL_COMMANDS_APPLY_DRY_RUN_H
#define KORVEL_COMMANDS_APPLY_DRY_RUN_H

#include <string>

#include "commands/apply_plan.h"
#include "commands/unit_report.h"

namespace korvel::commands {

// Reads the unit and shows what the apply would change; writes nothing. A change fails the
// report with kMismatch, as diff does.
UnitReport DryRunApply(const ApplyPlan& plan, const std::string& target);
// The same against words the caller has just read.
UnitReport DryRunApply(const ApplyPlan& plan, const UnitWords& current);

}  // namespace korvel::commands

#endif
