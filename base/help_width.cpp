#include "base/help_width.h"

#include <algorithm>
#include <charconv>

#include "base/platform.h"

namespace korvel::base {

std::size_t HelpWidthFrom(const std::optional<std::string>& columns,
                          std::optional<std::size_t> terminal) {
    std::size_t width = terminal.value_or(kUnknownTerminalWidth);
    if (columns) {
        std::size_t asked = 0;
        const char* end = columns->data() + columns->size();
        const auto [stop, fault] = std::from_chars(columns->data(), end, asked);
        if (fault == std::errc() && stop == end && asked > 0) width = asked;
    }
    return std::max(width, kNarrowestHelp);
}

std::size_t HelpWidth() {
    return HelpWidthFrom(EnvironmentVariable("COLUMNS"), TerminalLineWidth());
}

}  // namespace korvel::base
