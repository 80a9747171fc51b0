#ifndef KORVEL_CLI_COMPLETION_WORDS_H
#define KORVEL_CLI_COMPLETION_WORDS_H

#include <string>
#include <string_view>

#include "models/model_layout.h"

namespace korvel::cli {

// One word a line, for shell completion: a model's field names, and the texts one field's value
// may take (both meanings of Rimo's bits 0 and 1, each text once; none for a number).
std::string FieldNameLines(const ModelLayout& model);
std::string ChoiceTextLines(const ModelLayout& model, const FieldLayout& field);

// What `korvelctl __complete WHAT` prints for the completion script: "models" (the model names)
// or "presets" (Rimo's preset numbers), one a line. Anything else is a usage error.
std::string CompletionWords(std::string_view what);

}  // namespace korvel::cli

#endif
