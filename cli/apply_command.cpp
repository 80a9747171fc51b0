#include "cli/command_error.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/device_calls.h"
#include "cli/field_assignments.h"
#include "cli/field_differences.h"
#include "cli/hex_text.h"
#include "cli/unit_runner.h"

namespace korvel::cli {

namespace {

// What the unit should hold: --defaults or the profile, then the Field=Value arguments.
FieldValues WantedValues(const ModelLayout& model, const CommandOptions& options,
                         const std::optional<Profile>& profile) {
    FieldValues wanted = options.defaults ? FieldValues::Defaults(model)
                         : profile        ? profile->fields
                                          : FieldValues(model);
    wanted.Overlay(ParseAssignments(model, options.assignments));
    if (wanted.IsEmpty()) {
        throw CommandError(ExitCode::kUsage,
                           "nothing to apply; give Field=Value, --from FILE or --defaults");
    }
    return wanted;
}

std::string VerifyFailure(const FieldValues& written, const UnitWords& words,
                          const UnitWords& read_back) {
    const FieldValues kept = FieldValues::Decode(written.model(), read_back);
    const auto fields = DifferingFields(written, kept);
    if (fields.empty()) {
        std::string text = "the unit did not keep the words: wrote " + Hex32(words.settings_word);
        if (written.model().has_presets) text += "/" + Hex32(words.extra_word);
        text += ", reads " + Hex32(read_back.settings_word);
        if (written.model().has_presets) text += "/" + Hex32(read_back.extra_word);
        return text;
    }
    return "the unit did not keep " + DescribeDifferences(written, kept, fields, "wrote", "reads");
}

}  // namespace

void RunApply(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = UnitCommandModel(options);
    if (options.defaults && !options.from_path.empty()) {
        throw CommandError(ExitCode::kUsage, "give --defaults or --from, not both");
    }
    std::optional<Profile> profile;
    if (!options.from_path.empty()) profile = LoadProfile(options.from_path, model);
    const FieldValues wanted = WantedValues(model, options, profile);
    const std::optional<int32_t> preset =
        ChoosePreset(model, options, profile ? profile->preset : std::nullopt);
    const int32_t setting_index = SettingIndexOf(model, preset);

    RunOnUnits(model, options, out, [&](const std::string& target) {
        // Like Read, change and Apply in the desktop program: the fields not named keep the
        // unit's values and the words are rebuilt whole from them.
        FieldValues values = wanted;
        if (!values.IsComplete()) {
            values = FieldValues::Decode(model, ReadUnitSettings(model, target, setting_index));
            values.Overlay(wanted);
        }
        const UnitWords words = values.Encode();
        WriteUnitSettings(model, target, setting_index, words);

        UnitReport report;
        if (options.verify) {
            const UnitWords read_back = ReadUnitSettings(model, target, setting_index);
            if (!read_back.SameWords(words)) {
                report.failure_code = ExitCode::kMismatch;
                report.failure = VerifyFailure(values, words, read_back);
            }
        }
        return report;
    });
}

}  // namespace korvel::cli
