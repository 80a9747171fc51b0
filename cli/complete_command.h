#ifndef KORVEL_CLI_COMPLETE_COMMAND_H
#define KORVEL_CLI_COMPLETE_COMMAND_H

#include <string>
#include <string_view>

#include "models/model_layout.h"

// The words shell completion offers, one a line, from the tool itself so they always match it.
namespace korvel::cli {

// fields --names and --choices: a model's field names, and the texts one field's value may take
// (both meanings of Rimo's bits 0 and 1, each text once; none for a number).
std::string FieldNameLines(const ModelLayout& model);
std::string ChoiceTextLines(const ModelLayout& model, const FieldLayout& field);

// What the hidden `korvelctl __complete WHAT` prints: the model names (models), Rimo's preset
// numbers (presets), watch's --until conditions (until), or every option that takes a value
// (value-options). Anything else is a usage error.
std::string CompletionWords(std::string_view what);

}  // namespace korvel::cli

#endif
