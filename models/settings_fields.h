#ifndef KORVEL_MODELS_SETTINGS_FIELDS_H
#define KORVEL_MODELS_SETTINGS_FIELDS_H

#include <cstdint>

#include "device/korvel_settings.h"
#include "models/field_layout.h"

namespace korvel {

// A field of a settings record, through its layout.
int32_t GetField(const KorvelApi::KorvelSettings& settings, const FieldLayout& field);
void SetField(KorvelApi::KorvelSettings& settings, const FieldLayout& field, int32_t value);
// Resets both words to the model's neutral value, as every store starts.
void ClearWords(KorvelApi::KorvelSettings& settings, uint32_t neutral_word);

}  // namespace korvel

#endif
