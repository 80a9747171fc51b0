#include <nlohmann/json.hpp>

#include "base/display_text.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "commands/command_error.h"
#include "commands/device_calls.h"
#include "commands/get_target_ids.h"
#include "commands/layout_lookup.h"
#include "commands/set_target_id.h"
#include "device/command_texts.h"
#include "device/korvel_api.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

ExitCode ExitCodeOf(commands::SetIdRefusal refusal) {
    switch (refusal) {
        case commands::SetIdRefusal::kMultipleDevices:
            return ExitCode::kUnits;
        case commands::SetIdRefusal::kTargetIdEmpty:
            return ExitCode::kUsage;
        case commands::SetIdRefusal::kCancelled:
            return ExitCode::kInternal;  // a script is never asked, so never cancels
        case commands::SetIdRefusal::kNone:
            break;
    }
    return ExitCode::kDevice;
}

}  // namespace

// A script is not asked before an ID is replaced: running the command is the answer.
void RunSetId(const CommandOptions& options, std::ostream&) {
    const ModelLayout& model = ModelByName(options.model);
    CheckTargetIdLength(options.new_id);
    KorvelApi api(model.model_type);
    api.RetryBusyCalls(BusyRetryOf(options));
    const commands::SetIdOutcome outcome =
        commands::SetTargetId(api, options.new_id, [](const std::string&) { return true; });
    if (const std::optional<std::string> text = commands::MessageText(outcome)) {
        throw CommandError(ExitCodeOf(outcome.refusal), *text);
    }
}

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

}  // namespace korvel::cli
