/*
 * Finds the fields on which two sets of values disagree and words them as one line. Both sets must
 * be of the same model, since an index taken from one is used on the other.
 */
#include "commands/field_differences.h"

#include "commands/field_text.h"

namespace korvel::commands {

std::vector<std::size_t> DifferingFields(const FieldValues& wanted, const FieldValues& actual) {
    std::vector<std::size_t> fields;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // Compares optionals: a field `actual` does not hold differs from any wanted value, while
        // one `wanted` does not hold is skipped.
        if (wanted.at(i) && wanted.at(i) != actual.at(i)) fields.push_back(i);
    }
    return fields;
}

std::string DescribeDifferences(const FieldValues& wanted, const FieldValues& actual,
                                const std::vector<std::size_t>& fields,
                                const std::string& wanted_word, const std::string& actual_word) {
    const ModelLayout& model = wanted.model();
    const int32_t actual_mode = actual.VideoInputMode().value_or(0);
    // A partial `wanted` without the mode borrows the other side's, so its texts are not read
    // under mode 0 by default.
    const int32_t wanted_mode = wanted.VideoInputMode().value_or(actual_mode);
    std::string text;
    for (std::size_t i : fields) {
        const FieldLayout& field = wanted.field(i);
        text += (text.empty() ? "" : ", ") + std::string(field.name) + " (" + wanted_word + " " +
                ValueText(model, field, wanted.at(i).value_or(0), wanted_mode) + ", " +
                actual_word + " " + ValueText(model, field, actual.at(i).value_or(0), actual_mode) +
                ")";
    }
    return text;
}

}  // namespace korvel::commands
