#ifndef KORVEL_APP_PROGRAM_OPTIONS_H
#define KORVEL_APP_PROGRAM_OPTIONS_H

#include <optional>
#include <string>

namespace korvel::app {

// The text that --help or --version asks for, or nothing when the window is wanted. Read from
// the bare arguments, before any Qt object exists, so it needs no display.
std::optional<std::string> InformationAskedFor(int argc, char** argv);

}  // namespace korvel::app

#endif
