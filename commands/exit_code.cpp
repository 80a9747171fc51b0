/*
 * Prints the exit code table as help text and reduces two exit codes to one.
 */
#include "commands/exit_code.h"

#include <algorithm>

namespace korvel::commands {

std::string ExitStatusHelp() {
    std::string help = "Exit status:\n";
    for (const auto& [code, meaning] : kExitCodeMeanings) {
        std::string number = std::to_string(static_cast<int>(code));
        number.resize(3, ' ');
        std::string_view rest = meaning;
        for (std::string_view indent = number; !rest.empty(); indent = "   ") {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            help += "  " + std::string(indent) + std::string(rest.substr(0, end)) + "\n";
            // The last line has no break after it, so skipping end + 1 characters would run past
            // the view.
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    }
    return help;
}

ExitCode MoreUrgent(ExitCode a, ExitCode b) {
    // kOk is 0 and would win the lowest-code comparison below, hiding the other side's failure.
    if (a == ExitCode::kOk) return b;
    if (b == ExitCode::kOk) return a;
    if (a == ExitCode::kRollbackFailed || b == ExitCode::kRollbackFailed) {
        return ExitCode::kRollbackFailed;
    }
    return static_cast<int>(a) < static_cast<int>(b) ? a : b;
}

}  // namespace korvel::commands
