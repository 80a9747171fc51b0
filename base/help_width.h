// How wide the tools write their help.
#ifndef KORVEL_BASE_HELP_WIDTH_H
#define KORVEL_BASE_HELP_WIDTH_H

#include <cstddef>
#include <optional>
#include <string>

namespace korvel::base {

// Help written to a file or a pipe, where no terminal says how wide it is.
inline constexpr std::size_t kUnknownTerminalWidth = 80;
// Below this an option's name leaves no room for its words.
inline constexpr std::size_t kNarrowestHelp = 40;

// From `columns` (the COLUMNS variable) when it is a number, else the terminal's width, else
// kUnknownTerminalWidth; never below kNarrowestHelp.
std::size_t HelpWidthFrom(const std::optional<std::string>& columns,
                          std::optional<std::size_t> terminal);

// The width for this process: COLUMNS, the terminal standard output is, or 80.
std::size_t HelpWidth();

}  // namespace korvel::base

#endif
