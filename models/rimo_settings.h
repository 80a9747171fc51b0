/*
 * Gives a KorvelSettings record named getters and setters for the Rimo model. The object holds no
 * settings of its own: the field accessors pass the owner and one layout constant to GetField or
 * SetField, which pick the word and do the bit work. Clear overwrites both words whole, so a
 * record that is being rebuilt needs Clear first and the setters after it. GetPresetNo stands
 * apart, since it reads a plain member of the record that Clear leaves alone.
 */
#ifndef KORVEL_MODELS_RIMO_SETTINGS_H
#define KORVEL_MODELS_RIMO_SETTINGS_H

#include <cstdint>

#include "device/korvel_contract.h"
#include "device/korvel_settings.h"
#include "models/rimo_layout.h"
#include "models/settings_fields.h"

// Rimo: fields stored plainly; Clear zeroes both words.
// The named accessors of the Rimo words; each field's bits are in its layout table.
class KorvelApi::KorvelSettings::RimoSettings {
  public:
    // Keeps a reference and no copy, so the record must outlive this object, and what a setter
    // writes is seen at once by other readers of the same record.
    explicit RimoSettings(KorvelSettings& owner) : owner(owner) {}
    virtual ~RimoSettings() = default;
    RimoSettings(const RimoSettings&) = delete;
    RimoSettings& operator=(const RimoSettings&) = delete;

    // With plain storage a zero word reads back as value 0 in the choice fields. Calling this
    // after the setters discards what they wrote.
    void Clear() { korvel::ClearWords(owner, korvel::NeutralWord(korvel::kRimoModel)); }

    int GetVideoInputMode() const { return korvel::GetField(owner, korvel::rimo::kVideoInputMode); }
    void SetVideoInputMode(int value) {
        korvel::SetField(owner, korvel::rimo::kVideoInputMode, value);
    }
    int GetAudioInputMode() const { return korvel::GetField(owner, korvel::rimo::kAudioInputMode); }
    void SetAudioInputMode(int value) {
        korvel::SetField(owner, korvel::rimo::kAudioInputMode, value);
    }
    // A single layout entry backs both halves of the name, so the two meanings cannot hold
    // different values at the same time. The same goes for the component level and retiming mode
    // pair below.
    int GetSdSetupLevelOrPeakCorrection() const {
        return korvel::GetField(owner, korvel::rimo::kSdSetupLevelOrPeakCorrection);
    }
    void SetSdSetupLevelOrPeakCorrection(int value) {
        korvel::SetField(owner, korvel::rimo::kSdSetupLevelOrPeakCorrection, value);
    }
    int GetComponentLevelOrRetimingMode() const {
        return korvel::GetField(owner, korvel::rimo::kComponentLevelOrRetimingMode);
    }
    void SetComponentLevelOrRetimingMode(int value) {
        korvel::SetField(owner, korvel::rimo::kComponentLevelOrRetimingMode, value);
    }
    int GetReference() const { return korvel::GetField(owner, korvel::rimo::kReference); }
    void SetReference(int value) { korvel::SetField(owner, korvel::rimo::kReference, value); }
    int GetAnalogAudioInputLevel() const {
        return korvel::GetField(owner, korvel::rimo::kAnalogAudioInputLevel);
    }
    void SetAnalogAudioInputLevel(int value) {
        korvel::SetField(owner, korvel::rimo::kAnalogAudioInputLevel, value);
    }
    int GetUpConvertMode() const { return korvel::GetField(owner, korvel::rimo::kUpConvertMode); }
    void SetUpConvertMode(int value) {
        korvel::SetField(owner, korvel::rimo::kUpConvertMode, value);
    }
    int GetDisplayMode() const { return korvel::GetField(owner, korvel::rimo::kDisplayMode); }
    void SetDisplayMode(int value) { korvel::SetField(owner, korvel::rimo::kDisplayMode, value); }
    int GetImageEnhanceProcessor() const {
        return korvel::GetField(owner, korvel::rimo::kImageEnhanceProcessor);
    }
    void SetImageEnhanceProcessor(int value) {
        korvel::SetField(owner, korvel::rimo::kImageEnhanceProcessor, value);
    }
    int GetStreamCleanProcessor() const {
        return korvel::GetField(owner, korvel::rimo::kStreamCleanProcessor);
    }
    void SetStreamCleanProcessor(int value) {
        korvel::SetField(owner, korvel::rimo::kStreamCleanProcessor, value);
    }
    int GetSdi3GMapping() const { return korvel::GetField(owner, korvel::rimo::kSdi3GMapping); }
    void SetSdi3GMapping(int value) { korvel::SetField(owner, korvel::rimo::kSdi3GMapping, value); }
    int GetRgbInputRangeAdjustment() const {
        return korvel::GetField(owner, korvel::rimo::kRgbInputRangeAdjustment);
    }
    void SetRgbInputRangeAdjustment(int value) {
        korvel::SetField(owner, korvel::rimo::kRgbInputRangeAdjustment, value);
    }
    int GetRetiming60HzEnable() const {
        return korvel::GetField(owner, korvel::rimo::kRetiming60HzEnable);
    }
    void SetRetiming60HzEnable(int value) {
        korvel::SetField(owner, korvel::rimo::kRetiming60HzEnable, value);
    }

    // An 8-bit two's-complement number in the low byte of the extra word; the other bits
    // of the extra word are kept.
    int GetHorizontalPosition() const {
        // After Clear the byte is zero, so the position reads as 0.
        return korvel::GetField(owner, korvel::rimo::kHorizontalPosition);
    }
    // Eight bits of two's complement hold -128 to 127. For example, -5 is stored as 0xFB, and an
    // extra word of 0x1200 becomes 0x12FB.
    void SetHorizontalPosition(int value) {
        korvel::SetField(owner, korvel::rimo::kHorizontalPosition, value);
    }
    // Read straight from the record without a layout: the preset number is in neither settings
    // word, so ClearWords does not reset it.
    int32_t GetPresetNo() const { return owner.preset_no; }

    KorvelSettings& owner;
};

#endif
