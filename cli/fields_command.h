#ifndef KORVEL_CLI_FIELDS_COMMAND_H
#define KORVEL_CLI_FIELDS_COMMAND_H

#include <string>

#include "models/model_layout.h"

namespace korvel::cli {

// Every field of a model with its bits and choices, as text or JSON, straight from the layout.
std::string FieldListingText(const ModelLayout& model);
std::string FieldListingJson(const ModelLayout& model);

}  // namespace korvel::cli

#endif
