#ifndef KORVEL_MODELS_MODEL_LAYOUT_H
#define KORVEL_MODELS_MODEL_LAYOUT_H

#include <cstdint>
#include <span>
#include <string_view>

#include "models/field_layout.h"

namespace korvel {

// One model's words as data: every tool that names fields or lists choices reads this.
struct ModelLayout {
    int32_t model_type;
    std::string_view name;  // lower case, as on a command line
    uint32_t neutral_word;
    bool has_presets;
    std::span<const FieldLayout> fields;
};

std::span<const ModelLayout> AllModelLayouts();
const ModelLayout* FindModelLayout(int32_t model_type);
const ModelLayout* FindModelLayout(std::string_view name);                      // case-insensitive
const FieldLayout* FindField(const ModelLayout& model, std::string_view name);  // case-insensitive

}  // namespace korvel

#endif
