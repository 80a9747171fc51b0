#ifndef KORVEL_COMMANDS_EXIT_CODE_H
#define KORVEL_COMMANDS_EXIT_CODE_H

#include "base/exit_code.h"

namespace korvel::commands {

// The statuses and their table are korvelctl's and korvel-sim's both, in base/.
using base::ExitCode;
using base::ExitStatusHelp;
using base::ExitStatusNumber;

// Which of two units' failures the whole command ends with: the lowest code, except that a
// failed rollback, which may have left a unit in neither state, outranks every other.
ExitCode MoreUrgent(ExitCode a, ExitCode b);

}  // namespace korvel::commands

#endif
