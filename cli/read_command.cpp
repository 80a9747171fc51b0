// read: every field of the unit's settings by name, value and choice text, with the raw words;
// --save keeps them as a profile.
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/text_file.h"
#include "cli/unit_runner.h"
#include "commands/command_error.h"
#include "commands/device_calls.h"
#include "commands/settings_report.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

// The --save conflicts are refused before RunOnUnits, so such a usage error costs no read of the
// settings.
void RunRead(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = UnitCommandModel(options);
    const std::optional<int32_t> preset = ChoosePreset(model, options, std::nullopt);
    const int32_t setting_index = SettingIndexOf(model, preset);
    // With --all the callback below would run once for each unit and replace the same file every
    // time, leaving only the last unit's profile.
    if (options.all && !options.save_path.empty()) {
        throw CommandError(ExitCode::kUsage, "--save keeps one unit's profile; not with --all");
    }
    // The profile goes out as report text, which RunOnUnits does not print under --json.
    if (options.save_path == "-" && options.json) {
        throw CommandError(ExitCode::kUsage, "give --json or --save -, not both");
    }
    const BusyRetry retry = BusyRetryOf(options);
    RunOnUnits(model, options, out, [&](const std::string& target) {
        // One read serves both the decoded fields and the raw words in the report, so the two
        // cannot show different moments of the unit.
        const UnitWords words = ReadUnitSettings(model, target, setting_index, retry);
        const FieldValues values = FieldValues::Decode(model, words);
        // "-" is standard output, and then the profile is all it gets, so it can be piped.
        if (options.save_path == "-") {
            UnitReport profile_only;
            profile_only.text = ProfileText(values, preset);
            return profile_only;
        }
        // Done before the report is returned: if the file cannot be written, this throws and no
        // settings are printed.
        if (!options.save_path.empty()) {
            WriteFileAtomically(options.save_path, ProfileText(values, preset));
        }
        return SettingsReport(values, words, preset, setting_index);
    });
}

}  // namespace

CommandGrammar ReadCommand() {
    return {
        .name = "read",
        .description =
            "print every field of the unit's settings by name, value and choice text, "
            "with the raw words in hex",
        .options = {ModelOption(),
                    TargetOption(),
                    AllOption(),
                    PresetOption(),
                    JsonOption(),
                    RetryOption(),
                    {.names = "-s,--save",
                     .field = &CommandOptions::save_path,
                     .help = "also write the settings to FILE as a profile; - prints only the "
                             "profile, to standard output",
                     .value_name = "FILE"}},
        .footer = "Example: korvelctl read --model rimo --preset 2 --save studio.json",
        .run = RunRead,
    };
}

}  // namespace korvel::cli
