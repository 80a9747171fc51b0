#ifndef KORVEL_CLI_COMMANDS_H
#define KORVEL_CLI_COMMANDS_H

#include <ostream>

#include "cli/command_options.h"

namespace korvel::cli {

// The commands. Each checks all its input before the first library call and throws a
// CommandError on failure, after printing whatever output it has.
void RunRead(const CommandOptions& options, std::ostream& out);
void RunApply(const CommandOptions& options, std::ostream& out);
void RunDiff(const CommandOptions& options, std::ostream& out);
void RunStatus(const CommandOptions& options, std::ostream& out);
void RunVersion(const CommandOptions& options, std::ostream& out);
void RunSetId(const CommandOptions& options, std::ostream& out);
void RunGetId(const CommandOptions& options, std::ostream& out);
void RunFields(const CommandOptions& options, std::ostream& out);
// Runs until --until holds, --count or --timeout ends it, or a stop request (Ctrl+C, SIGTERM).
void RunWatch(const CommandOptions& options, std::ostream& out);
// What device library was loaded, from where, and whether its functions answer.
void RunLibrary(const CommandOptions& options, std::ostream& out);
// Words for shell completion (hidden from --help).
void RunComplete(const CommandOptions& options, std::ostream& out);

}  // namespace korvel::cli

#endif
