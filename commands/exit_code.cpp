#include "commands/exit_code.h"

#include <algorithm>

namespace korvel::commands {

std::string ExitStatusHelp() {
    std::size_t widest = 0;
    for (const auto& row : kExitCodeMeanings)
        widest = std::max(widest, ExitStatusNumber(row.code).size());
    // One line a status, its meaning two spaces after the widest number: help wraps it to the
    // terminal, under the meaning.
    std::string help = "Exit status:\n";
    for (const auto& [code, meaning] : kExitCodeMeanings) {
        std::string number = ExitStatusNumber(code);
        number.resize(widest + 2, ' ');
        std::string line(meaning);
        std::ranges::replace(line, '\n', ' ');
        help += "  " + number + line + "\n";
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
