/*
 * Turns a failure to reach a unit into an explanation by asking the rack two questions in order:
 * how many units of the model are attached, and which target IDs they report. Each answer either
 * settles the matter with a CommandError or narrows it for the next step. An empty optional means
 * no explanation was found, and CheckReachable throws whatever error comes back.
 */
#include "commands/unreachable_unit.h"

#include <algorithm>
#include <vector>

#include "base/display_text.h"
#include "base/nearest_word.h"
#include "commands/device_calls.h"
#include "device/korvel_api.h"
#include "device/korvel_contract.h"
#include "device/korvel_status.h"

namespace korvel::commands {

std::optional<CommandError> UnreachableUnit(const ModelLayout& model, const std::string& target,
                                            const BusyRetry&) {
    // Only an explanation: a busy rack is not waited for (a watch's stop could not end the
    // pauses), it just leaves the library's own message standing.
    const BusyRetry retry;
    const std::string name(model.name);
    uint32_t count = 0;
    try {
        count = CountUnits(model, retry);
    } catch (const CommandError&) {
        return std::nullopt;
    }
    // Zero has to be settled first, since the checks below assume at least one unit.
    if (count == 0) {
        return CommandError(ExitCode::kDevice, "no " + name + " unit is attached",
                            kConnectionError);
    }
    if (target.empty()) {
        if (count == 1) return std::nullopt;
        return CommandError(ExitCode::kUnits, std::to_string(count) + " " + name +
                                                  " units are attached; name one with -t or "
                                                  "use --all");
    }
    KorvelApi api(model.model_type);
    std::vector<std::string> ids;
    // EnumTargetIds skips units it cannot open, so a list shorter than the count is incomplete:
    // with 3 attached and 2 IDs, the target may belong to the third, and claiming it is absent
    // would be wrong.
    if (api.status->EnumTargetIds(ids) != kSuccess || ids.size() != count ||
        std::ranges::find(ids, target) != ids.end()) {
        return std::nullopt;
    }
    std::string listed;
    std::vector<std::string> named;
    // Units with a blank ID are left out, so an empty listing here means that no unit has an ID.
    for (const std::string& id : ids) {
        if (id.empty()) continue;
        listed += (listed.empty() ? "" : ", ") + base::DisplayText(id);
        named.push_back(id);
    }
    return CommandError(ExitCode::kDevice,
                        "no attached " + name + " unit has the target ID \"" +
                            base::DisplayText(target) + "\"" + base::DidYouMean(target, named) +
                            (listed.empty() ? "; no unit has one" : "; IDs: " + listed),
                        kConnectionError);
}

void CheckReachable(const ModelLayout& model, const std::string& target, const BusyRetry& retry) {
    if (std::optional<CommandError> error = UnreachableUnit(model, target, retry)) throw *error;
}

}  // namespace korvel::commands
