#include "commands/exit_code.h"

namespace korvel::commands {

ExitCode MoreUrgent(ExitCode a, ExitCode b) {
    if (a == ExitCode::kOk) return b;
    if (b == ExitCode::kOk) return a;
    if (a == ExitCode::kRollbackFailed || b == ExitCode::kRollbackFailed) {
        return ExitCode::kRollbackFailed;
    }
    return static_cast<int>(a) < static_cast<int>(b) ? a : b;
}

}  // namespace korvel::commands
