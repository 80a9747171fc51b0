/*
 * Builds the word lists that shell completion shows, each word ended by a newline. Field names,
 * model names and choice texts come from the model layouts, and preset numbers are counted up to
 * the device contract's limit, so a layout change needs no edit here. An unknown request throws a
 * usage error and returns no text.
 */
#include "cli/completion_words.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "base/display_text.h"
#include "commands/command_error.h"
#include "commands/dual_meaning.h"
#include "commands/field_text.h"
#include "device/korvel_contract.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

// Keeps first-seen order: A, B followed by B, C gives A, B, C. The views point into the caller's
// texts, which must outlive the vector.
void AddUnique(std::vector<std::string_view>& texts, std::span<const std::string_view> more) {
    for (std::string_view text : more) {
        if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
    }
}

}  // namespace

std::string FieldNameLines(const ModelLayout& model) {
    std::string lines;
    for (const FieldLayout& field : model.fields) lines += std::string(field.name) + "\n";
    return lines;
}

// The field's own choices come first, then the hd texts, then the sd texts; a text shared by these
// lists stays at its first place.
std::string ChoiceTextLines(const ModelLayout& model, const FieldLayout& field) {
    std::vector<std::string_view> texts;
    if (!IsNumberField(field)) AddUnique(texts, field.choices);
    if (auto dual = DualMeaningOf(model, field)) {
        AddUnique(texts, dual->hd_texts);
        AddUnique(texts, dual->sd_texts);
    }
    std::string lines;
    for (std::string_view text : texts) lines += std::string(text) + "\n";
    return lines;
}

std::string CompletionWords(std::string_view what) {
    std::string lines;
    if (what == "models") {
        for (const ModelLayout& model : AllModelLayouts()) lines += std::string(model.name) + "\n";
    } else if (what == "presets") {
        for (int32_t preset = 1; preset <= kRimoPresetCount; ++preset) {
            lines += std::to_string(preset) + "\n";
        }
    } else {
        throw CommandError(ExitCode::kUsage, "nothing to complete for \"" +
                                                 base::DisplayText(what) + "\"; models, presets");
    }
    return lines;
}

}  // namespace korvel::cli
