#ifndef KORVEL_COMMANDS_COMMAND_ERROR_H
#define KORVEL_COMMANDS_COMMAND_ERROR_H

#include <stdexcept>
#include <string>

#include "commands/exit_code.h"

namespace korvel::commands {

// A failure that ends a command (or one unit's part of it) with one line on stderr.
class CommandError : public std::runtime_error {
  public:
    CommandError(ExitCode code, const std::string& message)
        : std::runtime_error(message), code_(code) {}

    ExitCode code() const { return code_; }

  private:
    ExitCode code_;
};

}  // namespace korvel::commands

#endif
