#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/text_file.h"
#include "cli/unit_runner.h"
#include "commands/command_error.h"
#include "commands/device_calls.h"
#include "commands/settings_report.h"

namespace korvel::cli {
using namespace korvel::commands;

void RunRead(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = UnitCommandModel(options);
    const std::optional<int32_t> preset = ChoosePreset(model, options, std::nullopt);
    const int32_t setting_index = SettingIndexOf(model, preset);
    if (options.all && !options.save_path.empty()) {
        throw CommandError(ExitCode::kUsage, "--save keeps one unit's profile; not with --all");
    }
    const BusyRetry retry = BusyRetryOf(options);
    RunOnUnits(model, options, out, [&](const std::string& target) {
        const UnitWords words = ReadUnitSettings(model, target, setting_index, retry);
        const FieldValues values = FieldValues::Decode(model, words);
        if (!options.save_path.empty()) {
            WriteFileAtomically(options.save_path, ProfileText(values, preset));
        }
        return SettingsReport(values, words, preset, setting_index);
    });
}

}  // namespace korvel::cli
