#include "cli/command_support.h"

#include "base/platform.h"
#include "cli/text_file.h"
#include "commands/command_error.h"
#include "commands/device_calls.h"
#include "commands/layout_lookup.h"
#include "commands/setting_index.h"
#include "commands/unit_targets.h"

namespace korvel::cli {
using namespace korvel::commands;

const ModelLayout& UnitCommandModel(const CommandOptions& options) {
    const ModelLayout& model = ModelByName(options.model);
    // An empty target counts as not given, so --all with an empty --target passes.
    if (options.all && !options.target.empty()) {
        throw CommandError(ExitCode::kUsage, "give --target or --all, not both");
    }
    CheckTargetId(options.target);
    return model;
}

std::optional<int32_t> ChoosePreset(const ModelLayout& model, const CommandOptions& options,
                                    std::optional<int32_t> profile_preset) {
    // Without presets only an explicit --preset is an error; a preset from the profile is not
    // looked at.
    if (!model.has_presets) {
        if (options.preset != 0) {
            throw CommandError(ExitCode::kUsage,
                               std::string(model.name) + " has no presets; --preset is for rimo");
        }
        return std::nullopt;
    }
    if (options.preset != 0) return options.preset;
    return profile_preset.value_or(1);
}

int32_t SettingIndexOf(const ModelLayout& model, std::optional<int32_t> preset) {
    // Presets count from 1 and the index from 0: preset 3 passes 2, and no preset passes 0. The
    // qualifier is needed because this function's own name hides the one in commands.
    return commands::SettingIndexOf(model.model_type, preset.value_or(1) - 1);
}

BusyRetry BusyRetryOf(const CommandOptions& options) {
    return BusyRetry{options.retry, base::SleepFor};
}

UnitTargets AddressedTargets(const ModelLayout& model, const CommandOptions& options,
                             const BusyRetry& retry) {
    if (options.all) return AllUnitTargets(model, retry);
    return UnitTargets{.ids = {options.target}, .unlisted = {}, .attached = 1};
}

Profile LoadProfile(const std::string& path, const ModelLayout& model) {
    Profile profile = ParseProfile(ReadTextFile(path), path);
    if (profile.model != &model) {
        throw CommandError(ExitCode::kFile, path + ": the profile is for " +
                                                std::string(profile.model->name) + ", not " +
                                                std::string(model.name));
    }
    return profile;
}

}  // namespace korvel::cli
