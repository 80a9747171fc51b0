// Small text helpers for names and messages.
#ifndef KORVEL_SIM_ASCII_TEXT_H
#define KORVEL_SIM_ASCII_TEXT_H

#include <string>
#include <string_view>

namespace korvel::sim {

// Model and function names are ASCII; case does not matter to the user.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// "'text'", as messages quote what the user typed or a file held: shown safe for a terminal
// and shortened.
std::string Quoted(std::string_view text);

}  // namespace korvel::sim

#endif
