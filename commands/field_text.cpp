/*
 * Converts between a field's stored number and the text a user sees or types. Going out, the video
 * input mode picks the one list of texts that applies. Coming in, no mode is known, so
 * ParseFieldValue searches the lists of both meanings and accepts a text only if it leads to a
 * single index. What matches no text is read as a number and passes through CheckFieldValue, which
 * holds it to the field's range. Refusals of an unknown or out-of-range value all go through
 * ThrowBadValue, so they share one wording.
 */
#include "commands/field_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>
#include <vector>

#include "base/ascii_case.h"
#include "base/display_text.h"
#include "base/nearest_word.h"
#include "commands/command_error.h"
#include "commands/dual_meaning.h"
#include "models/rimo_layout.h"

namespace korvel::commands {

namespace {

std::string Join(std::span<const std::string_view> texts) {
    std::string joined;
    for (std::string_view text : texts) {
        if (!joined.empty()) joined += ", ";
        joined += text;
    }
    return joined;
}

// Every text list a value of the field may be given in.
std::vector<std::span<const std::string_view>> AcceptedTexts(const ModelLayout& model,
                                                             const FieldLayout& field) {
    // A position in either list is the same stored value, so callers can compare indices across
    // the two lists.
    if (auto dual = DualMeaningOf(model, field)) return {dual->hd_texts, dual->sd_texts};
    return {field.choices};
}

std::string ValidValues(const ModelLayout& model, const FieldLayout& field) {
    const ValueRange range = RangeOf(field);
    const std::string span = std::to_string(range.min) + ".." + std::to_string(range.max);
    if (IsNumberField(field)) return "a number " + span;
    if (auto dual = DualMeaningOf(model, field)) {
        return Join(dual->hd_texts) + " (HD inputs), " + Join(dual->sd_texts) +
               " (SD inputs), or the index " + span;
    }
    return Join(field.choices) + ", or the index " + span;
}

[[noreturn]] void ThrowBadValue(const ModelLayout& model, const FieldLayout& field,
                                std::string_view text) {
    std::vector<std::string> texts;
    // Suggestions draw on both meanings of a dual field, because the user may have meant either.
    for (std::span<const std::string_view> list : AcceptedTexts(model, field)) {
        texts.insert(texts.end(), list.begin(), list.end());
    }
    throw CommandError(ExitCode::kUsage, std::string(field.name) + " has no value \"" +
                                             base::DisplayText(text) + "\"" +
                                             base::DidYouMean(text, texts) +
                                             "; valid: " + ValidValues(model, field));
}

std::optional<int64_t> ParseInteger(std::string_view text) {
    // std::from_chars accepts a leading minus but no plus, so "+5" has to lose its sign first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // Demands that the whole text was used: "12x" stops at the x and is refused, as is a number
    // too large for 64 bits.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return number;
}

}  // namespace

bool IsNumberField(const FieldLayout& field) {
    return field.kind == FieldKind::kNumber || field.kind == FieldKind::kSignedByte;
}

std::span<const std::string_view> ChoiceTexts(const ModelLayout& model, const FieldLayout& field,
                                              int32_t video_input_mode) {
    if (auto dual = DualMeaningOf(model, field)) {
        // The mode matters only for dual fields; for others any value of it gives the same list.
        return rimo::IsSdInput(video_input_mode) ? dual->sd_texts : dual->hd_texts;
    }
    return field.choices;
}

std::string ValueText(const ModelLayout& model, const FieldLayout& field, int32_t value,
                      int32_t video_input_mode) {
    const auto texts = ChoiceTexts(model, field, video_input_mode);
    // A value past the end of the list, as a unit's bits may hold, is shown as digits instead of
    // being read out of bounds.
    if (value >= 0 && static_cast<std::size_t>(value) < texts.size()) {
        return std::string(texts[static_cast<std::size_t>(value)]);
    }
    return std::to_string(value);
}

std::optional<std::string> UniqueChoiceText(const ModelLayout& model, const FieldLayout& field,
                                            int32_t value, int32_t video_input_mode) {
    const auto texts = ChoiceTexts(model, field, video_input_mode);
    if (value < 0 || static_cast<std::size_t>(value) >= texts.size()) return std::nullopt;
    const std::string_view text = texts[static_cast<std::size_t>(value)];
    // The count includes the text itself, so 1 means no other choice in this list reads the same
    // when case is ignored.
    const auto same = std::ranges::count_if(
        texts, [&](std::string_view other) { return base::EqualsIgnoringCase(other, text); });
    if (same != 1) return std::nullopt;
    return std::string(text);
}

int32_t CheckFieldValue(const ModelLayout& model, const FieldLayout& field, int64_t number) {
    const ValueRange range = RangeOf(field);
    // Compared at 64 bits, before the cast: 4294967297 would otherwise narrow to 1 and pass as a
    // valid value.
    if (number < range.min || number > range.max) {
        ThrowBadValue(model, field, std::to_string(number));
    }
    return static_cast<int32_t>(number);
}

int32_t ParseFieldValue(const ModelLayout& model, const FieldLayout& field, std::string_view text) {
    if (!IsNumberField(field)) {
        // A set of indices, not a count of hits: a text at index 1 in both the HD and SD lists is
        // one match, while one at 0 in one list and 1 in the other is ambiguous. Being ordered, it
        // also lists the indices in ascending order in the message.
        std::set<int32_t> matches;
        for (auto texts : AcceptedTexts(model, field)) {
            for (std::size_t i = 0; i < texts.size(); ++i) {
                if (base::EqualsIgnoringCase(texts[i], text))
                    matches.insert(static_cast<int32_t>(i));
            }
        }
        // Texts are tried before numbers, so a choice whose text is itself made of digits wins
        // over the index of that number.
        if (matches.size() == 1) return *matches.begin();
        if (matches.size() > 1) {
            std::string indices;
            for (int32_t index : matches) {
                indices += (indices.empty() ? "" : ", ") + std::to_string(index);
            }
            throw CommandError(ExitCode::kUsage,
                               std::string(field.name) + ": \"" + base::DisplayText(text) +
                                   "\" names the choices " + indices + "; give the index");
        }
        // An index is plain digits; a sign would only hide a typing mistake.
        if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) {
            ThrowBadValue(model, field, text);
        }
    }
    // Number fields come straight here, so they may carry a sign. For choices only the first
    // character was checked, and ParseInteger refuses the rest of an input such as "1a".
    const std::optional<int64_t> number = ParseInteger(text);
    if (!number) ThrowBadValue(model, field, text);
    return CheckFieldValue(model, field, *number);
}

}  // namespace korvel::commands
