#ifndef KORVEL_CLI_COMMAND_SUPPORT_H
#define KORVEL_CLI_COMMAND_SUPPORT_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_options.h"
#include "cli/profile.h"
#include "commands/unit_targets.h"
#include "device/busy_retry.h"
#include "models/model_layout.h"

namespace korvel::cli {

// Checks what every unit command shares (model, target, --all) and returns the model.
const ModelLayout& UnitCommandModel(const CommandOptions& options);

// Rimo's preset: --preset, else the profile's, else 1. Other models have none.
std::optional<int32_t> ChoosePreset(const ModelLayout& model, const CommandOptions& options,
                                    std::optional<int32_t> profile_preset);
// Where the chosen preset's settings live; korvelctl counts presets from 1.
int32_t SettingIndexOf(const ModelLayout& model, std::optional<int32_t> preset);

// --retry: each library call that answers busy is made up to that many times more, with the
// pauses BusyRetryDelay gives.
BusyRetry BusyRetryOf(const CommandOptions& options);

// The unit --target names (empty: the single attached one), or with --all every attached unit,
// listed with `retry` and refused as --all refuses.
UnitTargets AddressedTargets(const ModelLayout& model, const CommandOptions& options,
                             const BusyRetry& retry);

// Reads and checks a profile for the model the command line names.
Profile LoadProfile(const std::string& path, const ModelLayout& model);

}  // namespace korvel::cli

#endif
