// A refusal of korvel-sim's: the text is the one line the user sees, the code its exit status.
#ifndef KORVEL_SIM_TOOL_ERROR_H
#define KORVEL_SIM_TOOL_ERROR_H

#include <stdexcept>
#include <string>

#include "base/exit_code.h"

namespace korvel::sim {

class ToolError : public std::runtime_error {
  public:
    // Most refusals are of something typed wrong.
    explicit ToolError(const std::string& what, base::ExitCode code = base::ExitCode::kUsage)
        : std::runtime_error(what), code_(code) {}

    base::ExitCode Code() const { return code_; }

  private:
    base::ExitCode code_;
};

}  // namespace korvel::sim

#endif
