// get-id: the target IDs of every attached unit of the model.
#include <nlohmann/json.hpp>

#include "base/display_text.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "commands/command_error.h"
#include "commands/device_calls.h"
#include "commands/get_target_ids.h"
#include "commands/layout_lookup.h"
#include "device/command_texts.h"
#include "device/korvel_api.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

void RunGetId(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = ModelByName(options.model);
    KorvelApi api(model.model_type);
    api.RetryBusyCalls(BusyRetryOf(options));
    const commands::TargetIdListing listing = commands::GetTargetIds(api);
    if (listing.result != kSuccess) ThrowDeviceError(listing.result);
    // As the program does: the first ID with a later twin ends the command and lists nothing.
    if (listing.first_duplicate) {
        throw CommandError(
            ExitCode::kUnits,
            DuplicatedIdText(base::DisplayText(listing.ids[*listing.first_duplicate])));
    }
    if (options.json) {
        out << nlohmann::ordered_json(listing.ids).dump(2) << "\n";
        return;
    }
    for (const std::string& id : listing.ids) out << base::DisplayText(id) << "\n";
}

}  // namespace

CommandGrammar GetIdCommand() {
    return {
        .name = "get-id",
        .description =
            "list the target IDs of every attached unit of the model, in device-index "
            "order",
        .options = {ModelOption(), JsonOption(), RetryOption()},
        .run = RunGetId,
    };
}

}  // namespace korvel::cli
