#ifndef KORVEL_CLI_COMMANDS_H
#define KORVEL_CLI_COMMANDS_H

#include "cli/command_grammar.h"

// korvelctl's commands, each in its file with its options, checks and output. A command checks
// all its input before the first library call and throws a CommandError on failure, after
// printing whatever output it has.
namespace korvel::cli {

CommandGrammar ReadCommand();
CommandGrammar ApplyCommand();
CommandGrammar DiffCommand();
CommandGrammar StatusCommand();
CommandGrammar VersionCommand();
CommandGrammar SetIdCommand();
CommandGrammar GetIdCommand();
CommandGrammar FieldsCommand();
CommandGrammar WatchCommand();
CommandGrammar LibraryCommand();
CommandGrammar CompleteCommand();

}  // namespace korvel::cli

#endif
