#ifndef KORVEL_CLI_FIELD_ASSIGNMENTS_H
#define KORVEL_CLI_FIELD_ASSIGNMENTS_H

#include <span>
#include <string>

#include "cli/field_values.h"
#include "models/model_layout.h"

namespace korvel::cli {

// apply's "Field=Value" arguments. A field named twice is refused rather than guessed at.
FieldValues ParseAssignments(const ModelLayout& model, std::span<const std::string> arguments);

}  // namespace korvel::cli

#endif
