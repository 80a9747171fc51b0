#ifndef KORVEL_COMMANDS_APPLY_ROLLBACK_H
#define KORVEL_COMMANDS_APPLY_ROLLBACK_H

#include <string>

#include "commands/apply_plan.h"
#include "commands/unit_report.h"

namespace korvel::commands {

// Applies the plan to one unit and checks the words it reads back. When the write, the Apply or
// the read-back fails, writes the words the unit had before back, applies them and reads again.
// Reports "applied", "rolled back: WHY" (failing with the apply's own code) or
// "ROLLBACK FAILED: WHY" (ExitCode::kRollbackFailed) when the unit does not read its old words.
UnitReport ApplyWithRollback(const ApplyPlan& plan, const std::string& target);
// The same, for a caller that has just read the unit's words (`kept`) itself.
UnitReport ApplyWithRollback(const ApplyPlan& plan, const std::string& target,
                             const UnitWords& kept);

}  // namespace korvel::commands

#endif
