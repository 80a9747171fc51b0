#ifndef KORVEL_COMMANDS_SETTINGS_REPORT_H
#define KORVEL_COMMANDS_SETTINGS_REPORT_H

#include <cstdint>
#include <optional>

#include "commands/field_values.h"
#include "commands/unit_report.h"
#include "commands/unit_words.h"

namespace korvel::commands {

// What read shows: the raw words in hex, then every field by name with its value and text.
// Rimo's bits 0 and 1 show under the meaning the video input mode selects, with the other
// meaning beside it.
UnitReport SettingsReport(const FieldValues& values, const UnitWords& words,
                          std::optional<int32_t> preset, int32_t setting_index);

}  // namespace korvel::commands

#endif
