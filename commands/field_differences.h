#ifndef KORVEL_COMMANDS_FIELD_DIFFERENCES_H
#define KORVEL_COMMANDS_FIELD_DIFFERENCES_H

#include <cstddef>
#include <string>
#include <vector>

#include "commands/field_values.h"

namespace korvel::commands {

// The fields `wanted` holds whose value `actual` does not share, in layout order.
std::vector<std::size_t> DifferingFields(const FieldValues& wanted, const FieldValues& actual);

// "Reference (wanted Internal, unit External), ..." with each side's text under its own
// video input mode.
std::string DescribeDifferences(const FieldValues& wanted, const FieldValues& actual,
                                const std::vector<std::size_t>& fields,
                                const std::string& wanted_word, const std::string& actual_word);

}  // namespace korvel::commands

#endif
