/*
 * Gives a KorvelSettings record named getters and setters for the Ulvo model. Choices go in and
 * out as numbers counted from 0, and the test-pattern number as the number shown to the user;
 * inversion and the offset of one are applied below GetField and SetField through the layout
 * constants. Clear overwrites both words, so it belongs before the setters when a record is
 * rebuilt.
 */
#ifndef KORVEL_MODELS_ULVO_SETTINGS_H
#define KORVEL_MODELS_ULVO_SETTINGS_H

#include <cstdint>

#include "device/korvel_contract.h"
#include "device/korvel_settings.h"
#include "models/settings_fields.h"
#include "models/ulvo_layout.h"

// Ulvo: list fields stored inverted, test-pattern number minus one; Clear writes 0xFFFF.
// The named accessors of the Ulvo words; each field's bits are in its layout table.
class KorvelApi::KorvelSettings::UlvoSettings {
  public:
    // Only the reference is kept, so the record must outlive this object.
    explicit UlvoSettings(KorvelSettings& owner) : owner(owner) {}
    virtual ~UlvoSettings() = default;
    UlvoSettings(const UlvoSettings&) = delete;
    UlvoSettings& operator=(const UlvoSettings&) = delete;

    // The low sixteen ones select the first choices. Bits 16 to 23 become zero, which stands for
    // test pattern 1 because the number is stored minus one.
    void Clear() { korvel::ClearWords(owner, korvel::NeutralWord(korvel::kUlvoModel)); }

    int GetReference() const { return korvel::GetField(owner, korvel::ulvo::kReference); }
    void SetReference(int value) { korvel::SetField(owner, korvel::ulvo::kReference, value); }
    int GetHdFormat() const { return korvel::GetField(owner, korvel::ulvo::kHdFormat); }
    void SetHdFormat(int value) { korvel::SetField(owner, korvel::ulvo::kHdFormat, value); }
    int GetTestPattern() const { return korvel::GetField(owner, korvel::ulvo::kTestPattern); }
    // Switches the pattern off or on; which pattern it is has to be set separately with
    // SetTestPatternNumber.
    void SetTestPattern(int value) { korvel::SetField(owner, korvel::ulvo::kTestPattern, value); }
    int GetSdSetupLevel() const { return korvel::GetField(owner, korvel::ulvo::kSdSetupLevel); }
    void SetSdSetupLevel(int value) { korvel::SetField(owner, korvel::ulvo::kSdSetupLevel, value); }
    int GetLineA() const { return korvel::GetField(owner, korvel::ulvo::kLineA); }
    void SetLineA(int value) { korvel::SetField(owner, korvel::ulvo::kLineA, value); }
    int GetLineB() const { return korvel::GetField(owner, korvel::ulvo::kLineB); }
    void SetLineB(int value) { korvel::SetField(owner, korvel::ulvo::kLineB, value); }
    int GetLineC() const { return korvel::GetField(owner, korvel::ulvo::kLineC); }
    void SetLineC(int value) { korvel::SetField(owner, korvel::ulvo::kLineC, value); }
    // Values 0 to 3 are the NTSC formats and 4 to 9 the PAL ones, in the order of
    // kOutputFormatTexts.
    int GetOutputFormat() const { return korvel::GetField(owner, korvel::ulvo::kOutputFormat); }
    void SetOutputFormat(int value) { korvel::SetField(owner, korvel::ulvo::kOutputFormat, value); }

    // The number shown on the page, 1 and up; 0 (a page's 256 cut to eight bits) stores 255,
    // which reads back as 1.
    uint8_t GetTestPatternNumber() const {
        return static_cast<uint8_t>(korvel::GetField(owner, korvel::ulvo::kTestPatternNumber));
    }
    void SetTestPatternNumber(uint8_t number) {
        korvel::SetField(owner, korvel::ulvo::kTestPatternNumber, number);
    }

    KorvelSettings& owner;
};

#endif
