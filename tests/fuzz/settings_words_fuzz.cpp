// Settings words of any model, any word, any value: a setter followed by its getter gives back a
// value of the field's range, and a word read and stored again keeps exactly the bits its
// model's table keeps.
#include <cstddef>
#include <cstdint>
#include <span>

#include "device/korvel_contract.h"
#include "device/korvel_settings.h"
#include "models/field_layout.h"
#include "models/model_layout.h"
#include "models/settings_fields.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using korvel::FieldKind;
using korvel::FieldLayout;
using korvel::FieldWord;
using korvel::ModelLayout;
using korvel::fuzz::FuzzInput;
using Settings = KorvelApi::KorvelSettings;

// The bits a read-and-store round keeps, written out from the models' tables rather than taken
// from the layouts, so a layout that drops or grows a field is caught.
struct KeptBits {
    uint32_t settings;
    uint32_t extra;
};

KeptBits KeptBitsOf(int32_t model_type) {
    switch (model_type) {
        case korvel::kRimoModel:
            return {0x03FFFF0Fu, 0x000000FFu};  // bits 0-3 and 8-25; the position byte
        case korvel::kSelkModel:
            return {0x0000F1FFu, 0};  // bits 0-8 and 12-15
        case korvel::kTarnModel:
            return {0x000F07E7u, 0};  // bits 0-2, 5-10 and 16-19
        case korvel::kUlvoModel:
            return {0x00FF0FEFu, 0};  // bits 0-3, 5-11 and 16-23
    }
    return {0, 0};
}

uint32_t& WordOf(Settings& settings, const FieldLayout& field) {
    return field.word == FieldWord::kExtra ? settings.extra_word : settings.settings_word;
}

uint32_t PatternOf(const FieldLayout& field, uint32_t word) {
    return (word & field.Mask()) >> field.low_bit;
}

// The pattern a field's bits hold for its first value, and whether `pattern` names a value.
uint32_t FirstValuePattern(const FieldLayout& field) {
    return field.kind == FieldKind::kChoice && field.inverted ? field.FieldMax() : 0u;
}

bool NamesAValue(const FieldLayout& field, uint32_t pattern) {
    switch (field.kind) {
        case FieldKind::kChoice:
            return (field.inverted ? field.FieldMax() - pattern : pattern) < field.choices.size();
        case FieldKind::kNumber:
            return pattern != field.FieldMax();
        case FieldKind::kFlag:
        case FieldKind::kSignedByte:
            return true;
    }
    return false;
}

// The in-range value a setter stores `value` as: a list field's first choice for anything out
// of range, "on" for any non-zero flag, and the low byte for byte-sized numbers.
int32_t EquivalentValue(const FieldLayout& field, int32_t value) {
    const korvel::ValueRange range = korvel::RangeOf(field);
    if (value >= range.min && value <= range.max) return value;
    switch (field.kind) {
        case FieldKind::kChoice:
            return 0;
        case FieldKind::kFlag:
            return 1;
        case FieldKind::kNumber:
            return static_cast<int32_t>(static_cast<uint32_t>(value) & field.FieldMax());
        case FieldKind::kSignedByte:
            return static_cast<int8_t>(static_cast<uint32_t>(value) & 0xFFu);
    }
    return value;
}

void CheckFreshRecord(int32_t model_type) {
    const Settings settings(model_type);
    const uint32_t neutral = (model_type >= 1 && model_type <= 3) ? 0xFFFFu : 0u;
    KORVEL_REQUIRE(settings.settings_word == neutral,
                   "a fresh record starts with its neutral word");
    KORVEL_REQUIRE(settings.extra_word == 0 && settings.preset_no == 1,
                   "a fresh record starts with extra word 0 and preset 1");
}

void CheckSetThenGet(const ModelLayout& model, const FieldLayout& field, uint32_t word,
                     uint32_t extra, int32_t value) {
    Settings settings(model.model_type);
    settings.settings_word = word;
    settings.extra_word = extra;
    korvel::SetField(settings, field, value);

    const uint32_t before = field.word == FieldWord::kExtra ? extra : word;
    const uint32_t other_before = field.word == FieldWord::kExtra ? word : extra;
    const uint32_t after = WordOf(settings, field);
    const uint32_t other_after =
        field.word == FieldWord::kExtra ? settings.settings_word : settings.extra_word;
    KORVEL_REQUIRE((after & ~field.Mask()) == (before & ~field.Mask()),
                   "a setter changes no bit outside its field");
    KORVEL_REQUIRE(other_after == other_before, "a setter leaves the other word alone");

    const int32_t got = korvel::GetField(settings, field);
    const korvel::ValueRange range = korvel::RangeOf(field);
    KORVEL_REQUIRE(got >= range.min && got <= range.max, "a getter returns a value in the range");
    if (field.kind == FieldKind::kChoice)
        KORVEL_REQUIRE(got >= 0 && static_cast<std::size_t>(got) < field.choices.size(),
                       "a list getter returns one of the choices");
    if (value >= range.min && value <= range.max)
        KORVEL_REQUIRE(got == value, "an in-range value reads back as set");

    Settings same(model.model_type);
    same.settings_word = word;
    same.extra_word = extra;
    korvel::SetField(same, field, EquivalentValue(field, value));
    KORVEL_REQUIRE(
        same.settings_word == settings.settings_word && same.extra_word == settings.extra_word,
        "an out-of-range value is stored like its in-range equivalent");

    korvel::SetField(same, field, got);
    KORVEL_REQUIRE(korvel::GetField(same, field) == got, "what a getter returns its setter keeps");
}

// A page's Read followed by Apply: every field through the getters, then Clear and the setters.
void CheckReadThenStore(const ModelLayout& model, uint32_t word, uint32_t extra) {
    Settings read(model.model_type);
    read.settings_word = word;
    read.extra_word = extra;
    Settings stored(model.model_type);
    korvel::ClearWords(stored, model.neutral_word);
    for (const FieldLayout& field : model.fields)
        korvel::SetField(stored, field, korvel::GetField(read, field));

    const KeptBits kept = KeptBitsOf(model.model_type);
    uint32_t layout_settings_bits = 0;
    uint32_t layout_extra_bits = 0;
    uint32_t expected = (model.neutral_word & ~kept.settings) | (word & kept.settings);
    for (const FieldLayout& field : model.fields) {
        (field.word == FieldWord::kExtra ? layout_extra_bits : layout_settings_bits) |=
            field.Mask();
        if (field.word == FieldWord::kSettings && !NamesAValue(field, PatternOf(field, word)))
            expected = (expected & ~field.Mask()) | (FirstValuePattern(field) << field.low_bit);
    }
    KORVEL_REQUIRE(layout_settings_bits == kept.settings && layout_extra_bits == kept.extra,
                   "the layout's fields cover exactly the kept bits");
    KORVEL_REQUIRE(stored.settings_word == expected,
                   "a stored word keeps the kept bits, unnamed patterns as the first value");
    KORVEL_REQUIRE(stored.extra_word == (extra & kept.extra),
                   "a stored extra word keeps only its field");
}

}  // namespace

// Input: model selector, settings word, extra word, a model type for a fresh record, then
// (field selector, value kind, value) triples.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const std::span<const ModelLayout> models = korvel::AllModelLayouts();
    const ModelLayout& model = models[input.TakeByte() % models.size()];
    const uint32_t word = input.TakeWord();
    const uint32_t extra = input.TakeWord();
    CheckFreshRecord(input.TakeInt());
    CheckReadThenStore(model, word, extra);
    while (!input.AtEnd()) {
        const FieldLayout& field = model.fields[input.TakeByte() % model.fields.size()];
        // Small values are where the ranges end, so half the values are a single signed byte.
        const int32_t value =
            input.TakeByte() % 2 == 0 ? static_cast<int8_t>(input.TakeByte()) : input.TakeInt();
        CheckSetThenGet(model, field, word, extra, value);
    }
    return 0;
}
