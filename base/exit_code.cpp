#include "base/exit_code.h"

#include <algorithm>

namespace korvel::base {

std::string ExitStatusHelp(std::span<const ExitCode> only) {
    // The widest number and two spaces: help2man takes a line for a term and its text only where
    // two spaces part them.
    std::size_t column = 0;
    for (const ExitCodeMeaning& row : kExitCodeMeanings) {
        column = std::max(column, ExitStatusNumber(row.code).size() + 2);
    }
    std::string help = "Exit status:\n";
    for (const auto& [code, meaning] : kExitCodeMeanings) {
        if (!only.empty() && std::ranges::find(only, code) == only.end()) continue;
        std::string number = ExitStatusNumber(code);
        number.resize(column, ' ');
        help += "  " + number + std::string(meaning) + "\n";
    }
    return help;
}

}  // namespace korvel::base
