#ifndef KORVEL_COMMANDS_DIFFERENCE_REPORT_H
#define KORVEL_COMMANDS_DIFFERENCE_REPORT_H

#include <string>

#include "commands/field_values.h"
#include "commands/unit_report.h"

namespace korvel::commands {

// What the side the unit is compared with is called: the line "Field  unit A, SIDE B", the JSON
// key SIDE, and the failure "SUMMARY 2 fields: A, B".
struct DifferenceWording {
    std::string side;
    std::string summary;
};

// Field by field where `unit` differs from the fields `wanted` names, each side's text under its
// own video input mode; a mismatch failure (exit status 4) when any does.
UnitReport DifferenceReport(const FieldValues& wanted, const FieldValues& unit,
                            const DifferenceWording& wording);

}  // namespace korvel::commands

#endif
