// korvelctl's profile loader on any text: a profile or a profile error naming the file, nothing
// else; every value it takes lies in its field's range, and a profile written and read back
// holds the same model, preset and values.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/profile.h"
#include "commands/command_error.h"
#include "models/field_layout.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using korvel::cli::Profile;
using korvel::commands::CommandError;
using korvel::commands::ExitCode;

// Passed as the source name to both parses and expected again at the start of each error message,
// as "fuzz.json: ", so the two uses must stay the same string.
constexpr const char* kSource = "fuzz.json";

// Checks what a parse promises beyond not failing. The order matters: the model pointer is tested
// first because the preset check reads through it.
void CheckValues(const Profile& profile) {
    KORVEL_REQUIRE(profile.model != nullptr, "a profile names its model");
    // No preset passes on any model. With one, preset 2 passes only where the model has presets,
    // and 0 or 4 fails everywhere.
    KORVEL_REQUIRE(!profile.preset ||
                       (profile.model->has_presets && *profile.preset >= 1 && *profile.preset <= 3),
                   "a preset is 1..3 on a model that has presets");
    KORVEL_REQUIRE(!profile.fields.IsEmpty(), "a profile holds at least one field");
    for (std::size_t i = 0; i < profile.fields.size(); ++i) {
        // An empty slot is a field the profile leaves out, so it has no value to hold against a
        // range.
        if (!profile.fields.at(i)) continue;
        const korvel::ValueRange range = korvel::RangeOf(profile.fields.field(i));
        const int32_t value = *profile.fields.at(i);
        KORVEL_REQUIRE(value >= range.min && value <= range.max, "a value lies in its range");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<Profile> parsed;
    try {
        parsed = korvel::cli::ParseProfile(text, kSource);
    } catch (const CommandError& error) {
        KORVEL_REQUIRE(error.code() == ExitCode::kFile, "a bad profile is a profile error");
        KORVEL_REQUIRE(std::string_view(error.what()).starts_with(std::string(kSource) + ": "),
                       "a profile error names the file");
        return 0;
    }
    const Profile& profile = *parsed;
    CheckValues(profile);

    const std::string written = korvel::cli::ProfileText(profile.fields, profile.preset);
    const Profile again = korvel::cli::ParseProfile(written, kSource);
    KORVEL_REQUIRE(again.model == profile.model, "a written profile keeps its model");
    KORVEL_REQUIRE(again.preset == profile.preset, "a written profile keeps its preset");
    for (std::size_t i = 0; i < profile.fields.size(); ++i)
        KORVEL_REQUIRE(again.fields.at(i) == profile.fields.at(i),
                       "a written profile keeps every value");
    return 0;
}
