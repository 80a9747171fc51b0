#ifndef KORVEL_COMMANDS_DUAL_MEANING_H
#define KORVEL_COMMANDS_DUAL_MEANING_H

#include <optional>
#include <span>
#include <string_view>

#include "models/model_layout.h"

namespace korvel::commands {

// Rimo's bits 0 and 1 mean one thing for HD inputs and another for SD inputs.
struct DualMeaning {
    std::string_view hd_caption;
    std::span<const std::string_view> hd_texts;
    std::string_view sd_caption;
    std::span<const std::string_view> sd_texts;
};

// Both meanings of a field whose meaning follows the video input mode; none for other fields.
std::optional<DualMeaning> DualMeaningOf(const ModelLayout& model, const FieldLayout& field);

}  // namespace korvel::commands

#endif
