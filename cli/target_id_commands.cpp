#include <nlohmann/json.hpp>

#include "base/display_text.h"
#include "cli/command_error.h"
#include "cli/commands.h"
#include "cli/device_calls.h"
#include "cli/layout_lookup.h"
#include "device/command_texts.h"

namespace korvel::cli {

// The desktop program's order of refusals; it asks before replacing an ID, a script is not asked.
void RunSetId(const CommandOptions& options, std::ostream&) {
    const ModelLayout& model = ModelByName(options.model);
    CheckTargetIdLength(options.new_id);
    const std::vector<std::string> ids = ListTargetIds(model);
    if (ids.size() > 1) throw CommandError(ExitCode::kUnits, kMultipleDevicesText);
    if (options.new_id.empty()) throw CommandError(ExitCode::kUsage, kTargetIdEmptyText);
    if (ids.empty()) ThrowDeviceError(kDeviceNotFound);
    WriteTargetId(model, options.new_id);
}

void RunGetId(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = ModelByName(options.model);
    const std::vector<std::string> ids = ListTargetIds(model);
    if (ids.empty()) ThrowDeviceError(kDeviceNotFound);
    // As the program does: the first ID with a later twin ends the command and lists nothing.
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
            if (ids[i] == ids[j])
                throw CommandError(ExitCode::kUnits, DuplicatedIdText(base::DisplayText(ids[i])));
        }
    }
    if (options.json) {
        out << nlohmann::ordered_json(ids).dump(2) << "\n";
        return;
    }
    for (const std::string& id : ids) out << base::DisplayText(id) << "\n";
}

}  // namespace korvel::cli
