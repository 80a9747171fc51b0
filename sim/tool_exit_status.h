// Which of the shared exit statuses (base/exit_code.h) korvel-sim ends with.
#ifndef KORVEL_SIM_TOOL_EXIT_STATUS_H
#define KORVEL_SIM_TOOL_EXIT_STATUS_H

#include <exception>

#include "base/exit_code.h"

namespace korvel::sim {

// Every status korvel-sim can end with; its --help lists these rows of the table.
inline constexpr base::ExitCode kToolExitCodes[] = {
    base::ExitCode::kOk,   base::ExitCode::kInternal, base::ExitCode::kUsage,
    base::ExitCode::kFile, base::ExitCode::kUnits,    base::ExitCode::kOutput,
};

// The status of a command that threw `error`: a refusal's own code; the bench's files' errors
// (damaged, unreadable, unwritable, held by another process, out of serials) kFile; anything
// else kInternal.
base::ExitCode ExitCodeOf(const std::exception& error);

}  // namespace korvel::sim

#endif
