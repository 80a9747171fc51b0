#ifndef KORVEL_COMMANDS_LAYOUT_LOOKUP_H
#define KORVEL_COMMANDS_LAYOUT_LOOKUP_H

#include <string_view>

#include "models/model_layout.h"

namespace korvel::commands {

// By name, any case; a usage error lists the valid names.
const ModelLayout& ModelByName(std::string_view name);
const FieldLayout& FieldByName(const ModelLayout& model, std::string_view name);

}  // namespace korvel::commands

#endif
