#ifndef KORVEL_COMMANDS_FIELD_LISTING_H
#define KORVEL_COMMANDS_FIELD_LISTING_H

#include <string>

#include "models/model_layout.h"

namespace korvel::commands {

// Every field of a model with its bits and choices, as text or JSON, straight from the layout:
// korvelctl fields, and what korveld's page builds a unit's form from.
std::string FieldListingText(const ModelLayout& model);
std::string FieldListingJson(const ModelLayout& model);

}  // namespace korvel::commands

#endif
