/*
 * Holds one optional number per field of a model and converts between that form and the words of a
 * unit. Decode fills every field, parsing or Overlay may fill some, and Encode accepts only a full
 * set, so a partial set has to be laid over a complete one first.
 */
#include "commands/field_values.h"

#include <algorithm>
#include <stdexcept>

#include "device/korvel_contract.h"
#include "device/korvel_settings.h"
#include "models/rimo_layout.h"
#include "models/settings_fields.h"

namespace korvel::commands {

// Keeps a pointer to the model, which must outlive this object; every field starts out not held.
FieldValues::FieldValues(const ModelLayout& model) : model_(&model), values_(model.fields.size()) {}

FieldValues FieldValues::Decode(const ModelLayout& model, const UnitWords& words) {
    KorvelApi::KorvelSettings settings(model.model_type);
    settings.settings_word = words.settings_word;
    settings.extra_word = words.extra_word;
    FieldValues values(model);
    for (std::size_t i = 0; i < values.size(); ++i) {
        values.Set(i, GetField(settings, model.fields[i]));
    }
    return values;
}

FieldValues FieldValues::Defaults(const ModelLayout& model) {
    return Decode(model, UnitWords{model.neutral_word, 0, 1});
}

std::size_t FieldValues::IndexOf(const FieldLayout& field) const {
    // Pointer arithmetic: `field` must be an element of this model's own list, as a copy or
    // another model's field would give a meaningless index.
    return static_cast<std::size_t>(&field - model_->fields.data());
}

bool FieldValues::IsComplete() const {
    return std::ranges::all_of(values_, [](const auto& v) { return v.has_value(); });
}

bool FieldValues::IsEmpty() const {
    return std::ranges::none_of(values_, [](const auto& v) { return v.has_value(); });
}

void FieldValues::Overlay(const FieldValues& other) {
    // Goes by position, so both sets must be of the same model.
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (other.values_[i]) values_[i] = other.values_[i];
    }
}

UnitWords FieldValues::Encode() const {
    if (!IsComplete()) throw std::logic_error("words built from an incomplete set of fields");
    KorvelApi::KorvelSettings settings(model_->model_type);
    // Has to come before the loop, since clearing afterwards would undo the fields just set.
    ClearWords(settings, model_->neutral_word);
    for (std::size_t i = 0; i < values_.size(); ++i) SetField(settings, field(i), *values_[i]);
    return UnitWords{settings.settings_word, settings.extra_word, 1};
}

std::optional<int32_t> FieldValues::VideoInputMode() const {
    if (model_->model_type != kRimoModel) return std::nullopt;
    const FieldLayout* mode = FindField(*model_, rimo::kVideoInputMode.name);
    if (mode == nullptr) return std::nullopt;
    // Empty as well when the field exists but holds no value, so callers supply their own
    // fallback.
    return values_[IndexOf(*mode)];
}

}  // namespace korvel::commands
