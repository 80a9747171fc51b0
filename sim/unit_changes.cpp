/*
 * Turns typed options into unit fields in two stages. The constructor checks what can be judged
 * from the text alone, and ApplyTo checks what depends on the unit's model before it assigns. An
 * option that was not given stays an empty optional and leaves its field alone.
 */
#include "sim/unit_changes.h"

#include <stdexcept>

#include "sim/ascii_text.h"
#include "sim/target_id.h"
#include "sim/tool_error.h"
#include "sim/word_text.h"

namespace korvel::sim {

namespace {

// Runs `parse`, prefixing any complaint with the option's name.
template <typename Parse>
auto Checked(const char* option, Parse parse) {
    // Catches only std::invalid_argument, so a parser must complain with that type for the
    // option's name to be added.
    try {
        return parse();
    } catch (const std::invalid_argument& e) {
        throw ToolError(std::string(option) + ": " + e.what());
    }
}

}  // namespace

UnitChanges::UnitChanges(const Options& options) {
    if (options.id) {
        if (auto problem = TargetIdProblem(*options.id)) {
            throw ToolError("--id " + Quoted(*options.id) + " " + *problem);
        }
        id_ = options.id;
    }
    if (options.firmware) {
        release_word_ = Checked("--firmware", [&] { return ParseFirmware(*options.firmware); });
    }
    if (options.status) {
        status_word_ = Checked("--status", [&] {
            return static_cast<uint32_t>(ParseUnsigned(*options.status, UINT32_MAX));
        });
    }
    if (options.preset) {
        preset_no_ = Checked("--preset", [&] { return ParseSigned32(*options.preset); });
    }
    for (const std::string& word : options.words) {
        words_.push_back(Checked("--word", [&] {
            // Splits at the first '=': "3=7" gives index 3 and word 7. The limits passed to
            // ParseUnsigned keep both casts from cutting off digits.
            std::size_t equals = word.find('=');
            if (equals == std::string::npos) {
                throw std::invalid_argument(Quoted(word) + " is not INDEX=WORD");
            }
            auto index = static_cast<uint8_t>(ParseUnsigned(word.substr(0, equals), 255));
            auto value = static_cast<uint32_t>(ParseUnsigned(word.substr(equals + 1), UINT32_MAX));
            return std::pair(index, value);
        }));
    }
}

bool UnitChanges::Empty() const {
    return !id_ && !release_word_ && !status_word_ && !preset_no_ && words_.empty();
}

void UnitChanges::ApplyTo(BenchUnit& unit) const {
    std::string model(ModelName(unit.model));
    // All checks come before the first assignment, so when this throws the unit is unchanged, even
    // if only the last of several words does not fit.
    if (preset_no_ && !HasPreset(unit.model)) {
        throw ToolError("--preset: a " + model + " unit has no presets");
    }
    for (const auto& [index, word] : words_) {
        if (!unit.HasSettingIndex(index)) {
            throw ToolError("--word: a " + model + " unit has setting indices 0.." +
                            std::to_string(unit.words.size() - 1) + ", not " +
                            std::to_string(index));
        }
    }
    if (id_) unit.target_id = *id_;
    if (release_word_) unit.release_word = *release_word_;
    if (status_word_) unit.status_word = *status_word_;
    if (preset_no_) unit.preset_no = *preset_no_;
    // The indices were checked above. Words are stored in the order typed, so with "3=1" and "3=2"
    // the unit ends up with 2.
    for (const auto& [index, word] : words_) unit.words[index] = word;
}

}  // namespace korvel::sim
