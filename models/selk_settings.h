/*
 * Gives a KorvelSettings record named getters and setters for the Selk model. The callers deal in
 * choice numbers counted from 0; the inversion is carried by the layout constants and applied
 * below GetField and SetField, so it must not be repeated here or by a caller. Clear replaces both
 * words, which makes it the first step when a record is rebuilt and the setters the second.
 */
#ifndef KORVEL_MODELS_SELK_SETTINGS_H
#define KORVEL_MODELS_SELK_SETTINGS_H

#include <cstdint>

#include "device/korvel_contract.h"
#include "device/korvel_settings.h"
#include "models/selk_layout.h"
#include "models/settings_fields.h"

// Selk: fields stored inverted; Clear writes 0xFFFF.
// The named accessors of the Selk words; each field's bits are in its layout table.
class KorvelApi::KorvelSettings::SelkSettings {
  public:
    // The reference is bound for the object's whole life, so the record must live at least as
    // long.
    explicit SelkSettings(KorvelSettings& owner) : owner(owner) {}
    virtual ~SelkSettings() = default;
    SelkSettings(const SelkSettings&) = delete;
    SelkSettings& operator=(const SelkSettings&) = delete;

    // With inverted storage the one bits of 0xFFFF read back as value 0, the first choice, in each
    // Selk field. A zero word would instead select the highest value of each field.
    void Clear() { korvel::ClearWords(owner, korvel::NeutralWord(korvel::kSelkModel)); }

    int GetReference() const { return korvel::GetField(owner, korvel::selk::kReference); }
    void SetReference(int value) { korvel::SetField(owner, korvel::selk::kReference, value); }
    int GetInput() const { return korvel::GetField(owner, korvel::selk::kInput); }
    void SetInput(int value) { korvel::SetField(owner, korvel::selk::kInput, value); }
    int GetSdi3GMapping() const { return korvel::GetField(owner, korvel::selk::kSdi3GMapping); }
    void SetSdi3GMapping(int value) { korvel::SetField(owner, korvel::selk::kSdi3GMapping, value); }
    int GetAnalogVideoSd() const { return korvel::GetField(owner, korvel::selk::kAnalogVideoSd); }
    void SetAnalogVideoSd(int value) {
        korvel::SetField(owner, korvel::selk::kAnalogVideoSd, value);
    }
    int GetSdSetupLevel() const { return korvel::GetField(owner, korvel::selk::kSdSetupLevel); }
    void SetSdSetupLevel(int value) { korvel::SetField(owner, korvel::selk::kSdSetupLevel, value); }
    int GetComponentLevel() const { return korvel::GetField(owner, korvel::selk::kComponentLevel); }
    void SetComponentLevel(int value) {
        korvel::SetField(owner, korvel::selk::kComponentLevel, value);
    }
    int GetAudioChannel() const { return korvel::GetField(owner, korvel::selk::kAudioChannel); }
    void SetAudioChannel(int value) { korvel::SetField(owner, korvel::selk::kAudioChannel, value); }
    int GetAnalogAudioOutputLevel() const {
        return korvel::GetField(owner, korvel::selk::kAnalogAudioOutputLevel);
    }
    void SetAnalogAudioOutputLevel(int value) {
        korvel::SetField(owner, korvel::selk::kAnalogAudioOutputLevel, value);
    }
    // The result can be 0, 6, 7 or 8 for the text "Through", so compare numbers here and not
    // texts.
    int GetOperationModeAspect() const {
        return korvel::GetField(owner, korvel::selk::kOperationModeAspect);
    }
    void SetOperationModeAspect(int value) {
        korvel::SetField(owner, korvel::selk::kOperationModeAspect, value);
    }

    // The accessors work directly on this record, so two SelkSettings objects made for the same
    // owner see each other's changes.
    KorvelSettings& owner;
};

#endif
