/*
 * Finds the word a field lives in, then leaves its bits to DecodeField and EncodeField.
 */
#include "models/settings_fields.h"

namespace korvel {

namespace {

uint32_t& WordOf(KorvelApi::KorvelSettings& settings, const FieldLayout& field) {
    return field.word == FieldWord::kExtra ? settings.extra_word : settings.settings_word;
}

}  // namespace

int32_t GetField(const KorvelApi::KorvelSettings& settings, const FieldLayout& field) {
    return DecodeField(
        field, field.word == FieldWord::kExtra ? settings.extra_word : settings.settings_word);
}

void SetField(KorvelApi::KorvelSettings& settings, const FieldLayout& field, int32_t value) {
    // Taken by reference, so the assignment below updates the record itself.
    uint32_t& word = WordOf(settings, field);
    word = EncodeField(field, word, value);
}

void ClearWords(KorvelApi::KorvelSettings& settings, uint32_t neutral_word) {
    settings.settings_word = neutral_word;
    // The extra word starts at zero whatever the neutral word is.
    settings.extra_word = 0;
}

}  // namespace korvel
