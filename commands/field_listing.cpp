/*
 * Renders a model's field layout twice, as text for people and as JSON for programs. Both
 * renderings draw on the same helpers for setting indices, word names and video inputs, so a
 * change there shows in both. The text folds a field's kind, range and storage into one line with
 * its choices below, while the JSON keeps them as separate keys. Fields with two meanings list the
 * choices once for HD and once for SD inputs, together with the input numbers that select each.
 */
#include "commands/field_listing.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "commands/dual_meaning.h"
#include "commands/field_text.h"
#include "commands/hex_text.h"
#include "device/korvel_contract.h"
#include "models/rimo_layout.h"

namespace korvel::commands {

namespace {

using Json = nlohmann::ordered_json;

std::vector<int> VideoInputs(bool sd) {
    std::vector<int> inputs;
    // Stops at the first number that is not a known input, so the known inputs must run from 0
    // without a gap.
    for (int mode = 0; rimo::IsKnownInput(mode); ++mode) {
        if (rimo::IsSdInput(mode) == sd) inputs.push_back(mode);
    }
    return inputs;
}

std::string JoinNumbers(const std::vector<int>& numbers) {
    std::string joined;
    for (int n : numbers) joined += (joined.empty() ? "" : ", ") + std::to_string(n);
    return joined;
}

std::vector<int> SettingIndices(const ModelLayout& model) {
    // A model without presets has its one settings word at index 0; otherwise there is one index
    // per preset, in preset order, which lets the text listing print both number lists side by
    // side.
    if (!model.has_presets) return {0};
    std::vector<int> indices;
    for (int preset = 1; preset <= kRimoPresetCount; ++preset) {
        indices.push_back(PresetSettingIndex(preset));
    }
    return indices;
}

std::string WordName(const FieldLayout& field) {
    return field.word == FieldWord::kExtra ? "extra" : "settings";
}

std::string BitsText(const FieldLayout& field) {
    // The last bit is included: low_bit 4 with width 3 gives "bits 4-6", and width 1 gives just
    // "bit 4".
    const int high = field.low_bit + field.width - 1;
    std::string text = WordName(field) + " word ";
    if (field.width == 1) return text + "bit " + std::to_string(field.low_bit);
    return text + "bits " + std::to_string(field.low_bit) + "-" + std::to_string(high);
}

std::string KindText(const ModelLayout& model, const FieldLayout& field) {
    const ValueRange range = RangeOf(field);
    const std::string span = std::to_string(range.min) + ".." + std::to_string(range.max);
    switch (field.kind) {
        case FieldKind::kNumber:
            // The range is in the user's numbers, not the stored ones: a 5 the user gives stands
            // as 4 in the bits.
            return "; number " + span + ", stored minus one";
        case FieldKind::kSignedByte:
            return "; number " + span + ", two's complement";
        case FieldKind::kFlag:
            return "; flag";
        case FieldKind::kChoice:
            break;
    }
    // Only choice fields get here. A dual field returns before `inverted` is looked at, so the
    // line says just that its meaning varies.
    if (DualMeaningOf(model, field)) return "; its meaning follows VideoInputMode";
    return field.inverted ? ", stored inverted" : "";
}

std::string ChoiceLines(std::span<const std::string_view> texts, const std::string& indent) {
    std::string lines;
    // The number printed is the position in the list, the same index ParseFieldValue accepts in
    // place of the text.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        lines += indent + std::to_string(i) + "  " + std::string(texts[i]) + "\n";
    }
    return lines;
}

Json TextsJson(std::span<const std::string_view> texts) {
    // Starting from an array makes an empty list come out as [] rather than null.
    Json list = Json::array();
    for (std::string_view text : texts) list.push_back(text);
    return list;
}

std::string KindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::kChoice:
            return "choice";
        case FieldKind::kFlag:
            return "flag";
        // Both numeric kinds share one name in the JSON; the range still shows which values each
        // field takes.
        case FieldKind::kNumber:
        case FieldKind::kSignedByte:
            break;
    }
    return "number";
}

}  // namespace

std::string FieldListingText(const ModelLayout& model) {
    std::size_t width = 0;
    for (const FieldLayout& field : model.fields) width = std::max(width, field.name.size());

    std::string text = std::string(model.name) + ": settings word at setting index " +
                       JoinNumbers(SettingIndices(model));
    if (model.has_presets) {
        std::vector<int> presets;
        for (int preset = 1; preset <= kRimoPresetCount; ++preset) presets.push_back(preset);
        text += " (presets " + JoinNumbers(presets) + "), extra word at the next index";
    }
    text += "; neutral word " + Hex32(model.neutral_word) + "\n";
    for (const FieldLayout& field : model.fields) {
        std::string name(field.name);
        // Pads to the longest name plus two spaces, so the bit columns line up and the unsigned
        // subtraction never goes below zero.
        name.append(width + 2 - name.size(), ' ');
        text += name + BitsText(field) + KindText(model, field) + "\n";
        // Dual fields print their two lists instead of field.choices. Number fields print neither,
        // as their range is already on the line above.
        if (auto dual = DualMeaningOf(model, field)) {
            text += "  HD inputs (" + JoinNumbers(VideoInputs(false)) +
                    "): " + std::string(dual->hd_caption) + "\n" +
                    ChoiceLines(dual->hd_texts, "    ");
            text += "  SD inputs (" + JoinNumbers(VideoInputs(true)) +
                    "): " + std::string(dual->sd_caption) + "\n" +
                    ChoiceLines(dual->sd_texts, "    ");
        } else if (!IsNumberField(field)) {
            text += ChoiceLines(field.choices, "  ");
        }
    }
    return text;
}

std::string FieldListingJson(const ModelLayout& model) {
    Json root = Json::object();
    root["model"] = model.name;
    root["setting_indices"] = SettingIndices(model);
    root["neutral_word"] = Hex32(model.neutral_word);
    Json fields = Json::array();
    for (const FieldLayout& field : model.fields) {
        Json entry = Json::object();
        entry["name"] = field.name;
        entry["kind"] = KindName(field.kind);
        entry["word"] = WordName(field);
        entry["low_bit"] = field.low_bit;
        entry["high_bit"] = field.low_bit + field.width - 1;
        entry["inverted"] = field.inverted;
        const ValueRange range = RangeOf(field);
        // Becomes a two-element array: nlohmann::json makes an object of a braced list only when
        // each element is itself a pair that starts with a string.
        entry["range"] = {range.min, range.max};
        // Left out for number fields, so a reader must test for the key.
        if (!IsNumberField(field)) entry["choices"] = TextsJson(field.choices);
        // Added beside "choices", not in its place as in the text listing, so a dual field carries
        // both keys and a reader should look for "meanings" first.
        if (auto dual = DualMeaningOf(model, field)) {
            entry["meanings"]["hd"] = {{"inputs", VideoInputs(false)},
                                       {"caption", dual->hd_caption},
                                       {"choices", TextsJson(dual->hd_texts)}};
            entry["meanings"]["sd"] = {{"inputs", VideoInputs(true)},
                                       {"caption", dual->sd_caption},
                                       {"choices", TextsJson(dual->sd_texts)}};
        }
        fields.push_back(std::move(entry));
    }
    root["fields"] = std::move(fields);
    return root.dump(2) + "\n";
}

}  // namespace korvel::commands
