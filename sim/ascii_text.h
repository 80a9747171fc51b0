// How messages quote what the user gave.
#ifndef KORVEL_SIM_ASCII_TEXT_H
#define KORVEL_SIM_ASCII_TEXT_H

#include <string>
#include <string_view>

namespace korvel::sim {

// "'text'", as messages quote what the user typed or a file held: shown safe for a terminal
// and shortened.
std::string Quoted(std::string_view text);

}  // namespace korvel::sim

#endif
