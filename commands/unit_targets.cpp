#include "commands/unit_targets.h"

#include "base/display_text.h"
#include "commands/command_error.h"
#include "commands/device_calls.h"
#include "commands/duplicate_ids.h"
#include "commands/get_target_ids.h"
#include "device/command_texts.h"
#include "device/korvel_api.h"

namespace korvel::commands {

namespace {

std::string JoinNumbers(const std::vector<std::size_t>& numbers) {
    std::string joined;
    for (std::size_t n : numbers) joined += (joined.empty() ? "" : ", ") + std::to_string(n);
    return joined;
}

}  // namespace

std::vector<std::string> AllUnitTargets(const ModelLayout& model, const BusyRetry& retry) {
    KorvelApi api(model.model_type);
    api.RetryBusyCalls(retry);
    const commands::TargetIdListing listing = commands::GetTargetIds(api);
    if (listing.result != kSuccess) ThrowDeviceError(listing.result);
    const std::vector<std::string>& ids = listing.ids;
    // The listing skips units it cannot open without a word; count them, so --all never
    // quietly leaves one out.
    const uint32_t attached = CountUnits(model, retry);
    if (attached > ids.size()) {
        throw CommandError(ExitCode::kDevice,
                           "--all needs every unit: " + std::to_string(attached - ids.size()) +
                               " of " + std::to_string(attached) + " attached " +
                               std::string(model.name) + " units could not be opened");
    }

    std::vector<std::size_t> without_id;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i].empty()) without_id.push_back(i + 1);
    }
    if (!without_id.empty()) {
        throw CommandError(ExitCode::kUnits, "--all needs a target ID on every unit; unit " +
                                                 JoinNumbers(without_id) + " of " +
                                                 std::to_string(ids.size()) + " has none");
    }

    std::string duplicated;
    for (std::size_t i : commands::DuplicatedIdIndexes(ids)) {
        duplicated +=
            (duplicated.empty() ? "" : "; ") + DuplicatedIdText(base::DisplayText(ids[i]));
    }
    if (!duplicated.empty()) {
        throw CommandError(ExitCode::kUnits, "--all needs distinct target IDs; " + duplicated);
    }
    return listing.ids;
}

}  // namespace korvel::commands
