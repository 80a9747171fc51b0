/*
 * Puts a unit's words into text for reports and explains why a read-back doesn't match what was
 * written.
 */
#include "commands/apply_plan.h"

#include "commands/field_differences.h"
#include "commands/hex_text.h"

namespace korvel::commands {

std::string WordsText(const ModelLayout& model, const UnitWords& words) {
    std::string text = Hex32(words.settings_word);
    if (model.has_presets) text += "/" + Hex32(words.extra_word);
    return text;
}

std::string NotKeptText(const FieldValues& written, const UnitWords& words,
                        const UnitWords& read_back) {
    const FieldValues kept = FieldValues::Decode(written.model(), read_back);
    const auto fields = DifferingFields(written, kept);
    // Decoding looks at fields only, so words can differ while no field does; then just the raw
    // words can show the difference.
    if (fields.empty()) {
        return "the unit did not keep the words: wrote " + WordsText(written.model(), words) +
               ", reads " + WordsText(written.model(), read_back);
    }
    return "the unit did not keep " + DescribeDifferences(written, kept, fields, "wrote", "reads");
}

}  // namespace korvel::commands
