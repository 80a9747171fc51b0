#ifndef KORVEL_COMMANDS_COMMAND_ERROR_H
#define KORVEL_COMMANDS_COMMAND_ERROR_H

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "commands/exit_code.h"

namespace korvel::commands {

// A failure that ends a command (or one unit's part of it) with one line on stderr.
class CommandError : public std::runtime_error {
  public:
    CommandError(ExitCode code, const std::string& message,
                 std::optional<int32_t> result_code = std::nullopt)
        : std::runtime_error(message), code_(code), result_code_(result_code) {}

    ExitCode code() const { return code_; }
    // The device library's answer, when the failure is one.
    std::optional<int32_t> result_code() const { return result_code_; }

  private:
    ExitCode code_;
    std::optional<int32_t> result_code_;
};

}  // namespace korvel::commands

#endif
