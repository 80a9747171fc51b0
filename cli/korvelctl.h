#ifndef KORVEL_CLI_KORVELCTL_H
#define KORVEL_CLI_KORVELCTL_H

#include <ostream>
#include <string>
#include <vector>

namespace korvel::cli {

// The whole tool: parses the arguments (without the program name), runs the command, writes its
// output to `out` and any failure as one line to `err`; returns the exit status.
int RunKorvelctl(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace korvel::cli

#endif
