/*
 * Builds the report of a unit's settings as text and as JSON side by side, so both show the same
 * values. A header gives the model, the preset if there is one, and the raw words. One loop over
 * the fields then adds a line and a JSON entry for each, with a second meaning where a field has
 * two.
 */
#include "commands/settings_report.h"

#include <algorithm>
#include <string>

#include "commands/dual_meaning.h"
#include "commands/field_text.h"
#include "commands/hex_text.h"
#include "device/command_texts.h"
#include "models/rimo_layout.h"

namespace korvel::commands {

namespace {

using Json = nlohmann::ordered_json;

// Pads on the right; a text already as wide as the column is returned whole, not cut.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// A value without a text shows as its number: with two texts, 1 gives the second and 2 gives "2".
std::string TextAt(std::span<const std::string_view> texts, int32_t value) {
    if (value < 0 || static_cast<std::size_t>(value) >= texts.size()) return std::to_string(value);
    return std::string(texts[static_cast<std::size_t>(value)]);
}

std::string HeaderText(const ModelLayout& model, const UnitWords& words,
                       std::optional<int32_t> preset, int32_t setting_index) {
    std::string text(model.name);
    if (preset) {
        text += " preset " + std::to_string(*preset) + " (setting index " +
                std::to_string(setting_index) + "): " + PresetNumberText(words.preset_no);
    }
    text += "\nsettings word " + Hex32(words.settings_word);
    // Only a model with presets shows the extra word, here and in the JSON.
    if (model.has_presets) text += "  extra word " + Hex32(words.extra_word);
    return text + "\n";
}

}  // namespace

UnitReport SettingsReport(const FieldValues& values, const UnitWords& words,
                          std::optional<int32_t> preset, int32_t setting_index) {
    const ModelLayout& model = values.model();
    // The mode is taken once, before the loop, because it decides the texts of other fields too. A
    // missing mode counts as 0.
    const int32_t mode = values.VideoInputMode().value_or(0);
    // The longest field name sets the column, and two spaces follow it: if that name has 10
    // letters, the values start after 12 characters.
    std::size_t name_width = 0;
    for (const FieldLayout& field : model.fields)
        name_width = std::max(name_width, field.name.size());

    UnitReport report;
    report.text = HeaderText(model, words, preset, setting_index);
    report.json["model"] = model.name;
    if (preset) {
        report.json["preset"] = *preset;
        report.json["setting_index"] = setting_index;
        report.json["preset_no"] = words.preset_no;
    }
    report.json["words"]["settings"] = Hex32(words.settings_word);
    if (model.has_presets) report.json["words"]["extra"] = Hex32(words.extra_word);

    // Filled on its own and moved into the report after the loop. The ordered JSON type keeps the
    // fields in the order they are added.
    Json fields = Json::object();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const FieldLayout& field = values.field(i);
        const int32_t value = values.at(i).value_or(0);
        Json entry = {{"value", value}};
        std::string line = Padded(std::string(field.name), name_width + 2);
        // A number field has no text, so its JSON entry holds the value alone.
        if (IsNumberField(field)) {
            line += std::to_string(value);
        } else {
            const std::string text = ValueText(model, field, value, mode);
            entry["text"] = text;
            line += Padded(std::to_string(value), 5) + text;
            if (auto dual = DualMeaningOf(model, field)) {
                // The input mode picks which caption is the current meaning; the other caption and
                // its text are taken from the opposite set.
                const bool sd = rimo::IsSdInput(mode);
                const std::string_view caption = sd ? dual->sd_caption : dual->hd_caption;
                const std::string_view other_caption = sd ? dual->hd_caption : dual->sd_caption;
                // The same value is read against the other set of texts: on an SD input this looks
                // it up among the HD texts.
                const std::string other_text = TextAt(sd ? dual->hd_texts : dual->sd_texts, value);
                entry["meaning"] = caption;
                entry["other_meaning"] = {{"meaning", other_caption}, {"text", other_text}};
                line += "  (" + std::string(caption) + "; for " + (sd ? "HD" : "SD") + " inputs " +
                        std::string(other_caption) + ": " + other_text + ")";
            }
        }
        report.text += line + "\n";
        fields[std::string(field.name)] = std::move(entry);
    }
    report.json["fields"] = std::move(fields);
    return report;
}

}  // namespace korvel::commands
