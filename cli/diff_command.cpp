// diff: field by field, how the unit differs from a profile.
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/unit_runner.h"
#include "commands/device_calls.h"
#include "commands/difference_report.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

// Model, profile, preset and setting index are settled once, before RunOnUnits, so every unit is
// compared with the same profile at the same index. The callback captures these locals by
// reference and so must not outlive this call.
void RunDiff(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = UnitCommandModel(options);
    const Profile profile = LoadProfile(options.from_path, model);
    const std::optional<int32_t> preset = ChoosePreset(model, options, profile.preset);
    const int32_t setting_index = SettingIndexOf(model, preset);
    const BusyRetry retry = BusyRetryOf(options);
    RunOnUnits(model, options, out, [&](const std::string& target) {
        // The unit's settings are decoded with the same model the profile was loaded for, so both
        // sides of the report describe the same fields.
        const FieldValues unit =
            FieldValues::Decode(model, ReadUnitSettings(model, target, setting_index, retry));
        return DifferenceReport(profile.fields, unit,
                                {"profile", "the unit differs from the profile in"});
    });
}

}  // namespace

CommandGrammar DiffCommand() {
    return {
        .name = "diff",
        .description = "show field by field how the unit differs from a profile (exit status " +
                       ExitStatusNumber(ExitCode::kMismatch) + ")",
        .options = {ModelOption(),
                    TargetOption(),
                    AllOption(),
                    PresetOption(),
                    JsonOption(),
                    RetryOption(),
                    {.names = "-f,--from",
                     .field = &CommandOptions::from_path,
                     .help = "the profile in FILE, as read --save writes it; - reads standard "
                             "input",
                     .value_name = "FILE",
                     .required = true}},
        .run = RunDiff,
    };
}

}  // namespace korvel::cli
