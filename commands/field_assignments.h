#ifndef KORVEL_COMMANDS_FIELD_ASSIGNMENTS_H
#define KORVEL_COMMANDS_FIELD_ASSIGNMENTS_H

#include <span>
#include <string>

#include "commands/field_values.h"
#include "models/model_layout.h"

namespace korvel::commands {

// apply's "Field=Value" arguments. A field named twice is refused rather than guessed at.
FieldValues ParseAssignments(const ModelLayout& model, std::span<const std::string> arguments);

// One valid "Field=Value" for the model, taken from its layout, as a hint to a user.
std::string ExampleAssignment(const ModelLayout& model);

}  // namespace korvel::commands

#endif
