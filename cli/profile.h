#ifndef KORVEL_CLI_PROFILE_H
#define KORVEL_CLI_PROFILE_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "commands/field_values.h"
#include "models/model_layout.h"

namespace korvel::cli {
using namespace korvel::commands;

// A unit's configuration kept in a file: its model, Rimo's preset, and fields by name. A profile
// may name only some fields; the others are left as the unit has them.
struct Profile {
    const ModelLayout* model;
    std::optional<int32_t> preset;
    FieldValues fields;
};

// `source` names the profile in errors, which say where it is damaged.
Profile ParseProfile(std::string_view text, const std::string& source);

// What read --save writes: choices by text where the text names one choice, else by index.
std::string ProfileText(const FieldValues& values, std::optional<int32_t> preset);

}  // namespace korvel::cli

#endif
