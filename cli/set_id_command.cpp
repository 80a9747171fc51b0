// set-id: a new target ID for the model's single attached unit.
#include "cli/command_support.h"
#include "cli/commands.h"
#include "commands/layout_lookup.h"
#include "commands/rename_unit.h"
#include "device/korvel_contract.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

// A script is not asked before an ID is replaced: running the command is the answer.
void RunSetId(const CommandOptions& options, std::ostream&) {
    RenameUnit(ModelByName(options.model), "", options.new_id, BusyRetryOf(options));
}

}  // namespace

CommandGrammar SetIdCommand() {
    return {
        .name = "set-id",
        .description = "write a target ID (at most " + std::to_string(kMaxTargetIdBytes) +
                       " bytes) into the model's single attached unit; refuses when several "
                       "units are attached, asks nothing",
        .options = {ModelOption(),
                    {.names = "id",
                     .field = &CommandOptions::new_id,
                     .help = "the new target ID",
                     .value_name = "ID",
                     .required = true},
                    RetryOption()},
        .run = RunSetId,
    };
}

}  // namespace korvel::cli
