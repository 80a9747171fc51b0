#ifndef KORVEL_COMMANDS_FIELD_VALUES_H
#define KORVEL_COMMANDS_FIELD_VALUES_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "commands/unit_words.h"
#include "models/model_layout.h"

namespace korvel::commands {

// A value for some or all fields of one model, in the layout's field order.
class FieldValues {
  public:
    explicit FieldValues(const ModelLayout& model);

    // Every field as the words hold it.
    static FieldValues Decode(const ModelLayout& model, const UnitWords& words);
    // Every field as the model's neutral words hold it: the first choice, number 1, position 0.
    static FieldValues Defaults(const ModelLayout& model);

    const ModelLayout& model() const { return *model_; }
    std::size_t size() const { return values_.size(); }
    const FieldLayout& field(std::size_t index) const { return model_->fields[index]; }
    const std::optional<int32_t>& at(std::size_t index) const { return values_[index]; }
    std::size_t IndexOf(const FieldLayout& field) const;

    void Set(std::size_t index, int32_t value) { values_[index] = value; }
    bool IsComplete() const;
    bool IsEmpty() const;
    // Takes every value `other` holds, keeping the rest.
    void Overlay(const FieldValues& other);
    // The words a store builds: the neutral words, then every field. Needs every field.
    UnitWords Encode() const;
    // Rimo's video input mode, which picks the meaning of bits 0 and 1; none when not held.
    std::optional<int32_t> VideoInputMode() const;

  private:
    const ModelLayout* model_;
    std::vector<std::optional<int32_t>> values_;
};

}  // namespace korvel::commands

#endif
