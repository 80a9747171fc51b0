#ifndef KORVEL_COMMANDS_FIELD_TEXT_H
#define KORVEL_COMMANDS_FIELD_TEXT_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "models/model_layout.h"

namespace korvel::commands {

// Fields that hold a number rather than the index of a choice.
bool IsNumberField(const FieldLayout& field);

// A field's choice texts under the meaning the video input mode selects; empty for numbers.
std::span<const std::string_view> ChoiceTexts(const ModelLayout& model, const FieldLayout& field,
                                              int32_t video_input_mode);

// The choice text of a value, or the number itself.
std::string ValueText(const ModelLayout& model, const FieldLayout& field, int32_t value,
                      int32_t video_input_mode);

// The text when it names this choice alone, so that reading it back gives the same value.
std::optional<std::string> UniqueChoiceText(const ModelLayout& model, const FieldLayout& field,
                                            int32_t value, int32_t video_input_mode);

// A value as a user gives it: a choice text (any case, either meaning of Rimo's bits 0 and 1),
// a choice index, or a number in the field's range. Throws a usage error saying what is valid.
int32_t ParseFieldValue(const ModelLayout& model, const FieldLayout& field, std::string_view text);
int32_t CheckFieldValue(const ModelLayout& model, const FieldLayout& field, int64_t number);

}  // namespace korvel::commands

#endif
