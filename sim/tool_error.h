// Bad input to korvel-sim: the text is the one line the user sees.
#ifndef KORVEL_SIM_TOOL_ERROR_H
#define KORVEL_SIM_TOOL_ERROR_H

#include <stdexcept>
#include <string>

namespace korvel::sim {

class ToolError : public std::runtime_error {
  public:
    explicit ToolError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace korvel::sim

#endif
