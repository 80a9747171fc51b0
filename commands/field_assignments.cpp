/*
 * Turns command-line assignments into a set of field values that holds just the fields named; with
 * no arguments the set is empty.
 */
#include "commands/field_assignments.h"

#include <string_view>

#include "base/display_text.h"
#include "commands/command_error.h"
#include "commands/field_text.h"
#include "commands/layout_lookup.h"

namespace korvel::commands {

FieldValues ParseAssignments(const ModelLayout& model, std::span<const std::string> arguments) {
    FieldValues values(model);
    for (const std::string& argument : arguments) {
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos) {
            throw CommandError(ExitCode::kUsage,
                               "\"" + base::DisplayText(argument) +
                                   "\" is not Field=Value (e.g. Reference=Internal)");
        }
        // Splits at the first '=', so a value may itself contain one.
        const std::string_view text(argument);
        const FieldLayout& field = FieldByName(model, text.substr(0, equals));
        const std::size_t index = values.IndexOf(field);
        // The check goes by the field's index, not by the spelling of the argument, and must come
        // before Set, which would overwrite the first value without a word.
        if (values.at(index)) {
            throw CommandError(ExitCode::kUsage, std::string(field.name) + " is given twice");
        }
        values.Set(index, ParseFieldValue(model, field, text.substr(equals + 1)));
    }
    return values;
}

}  // namespace korvel::commands
