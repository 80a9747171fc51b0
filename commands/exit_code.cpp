#include "commands/exit_code.h"

namespace korvel::commands {

std::string ExitStatusHelp() {
    return "Exit status:\n"
           "  0  success\n"
           "  1  unexpected internal error\n"
           "  2  bad command line: unknown model, field or choice, value out of range, ID over 8 "
           "bytes\n"
           "  3  device error: the library's result message (e.g. \"Device not found.\")\n"
           "  4  mismatch: apply --verify read back other words, diff found differences, or "
           "apply --dry-run would change something\n"
           "  5  profile cannot be read or written, is damaged, or is for another model; or\n"
           "     watch's --prometheus-file cannot be written\n"
           "  6  units cannot be told apart: several attached, or IDs missing or duplicated\n"
           "  7  standard output could not be written (e.g. a full disk); the command itself ran\n"
           "  8  watch ended (--timeout or --count) before its --until condition held\n"
           "  9  ROLLBACK FAILED: apply --rollback could not give some unit back its old words\n"
           "  10 the device library cannot be used: not found, of another width, functions\n"
           "     missing, or not a library (korvelctl library shows the one in use)\n";
}

ExitCode MoreUrgent(ExitCode a, ExitCode b) {
    if (a == ExitCode::kOk) return b;
    if (b == ExitCode::kOk) return a;
    if (a == ExitCode::kRollbackFailed || b == ExitCode::kRollbackFailed) {
        return ExitCode::kRollbackFailed;
    }
    return static_cast<int>(a) < static_cast<int>(b) ? a : b;
}

}  // namespace korvel::commands
