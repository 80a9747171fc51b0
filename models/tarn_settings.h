/*
 * Gives a KorvelSettings record named getters and setters for the Tarn model. Callers use the same
 * int interface for choices and flips, although the choices are stored inverted and the flips are
 * not; the layout constant handed to GetField or SetField carries that difference. The values live
 * in the owner's words, so Clear has to come before the setters when a record is rebuilt.
 */
#ifndef KORVEL_MODELS_TARN_SETTINGS_H
#define KORVEL_MODELS_TARN_SETTINGS_H

#include <cstdint>

#include "device/korvel_contract.h"
#include "device/korvel_settings.h"
#include "models/settings_fields.h"
#include "models/tarn_layout.h"

// Tarn: list fields stored inverted, flips plainly; Clear writes 0xFFFF.
// The named accessors of the Tarn words; each field's bits are in its layout table.
class KorvelApi::KorvelSettings::TarnSettings {
  public:
    // Binds to the caller's record, which must outlive this object.
    explicit TarnSettings(KorvelSettings& owner) : owner(owner) {}
    virtual ~TarnSettings() = default;
    TarnSettings(const TarnSettings&) = delete;
    TarnSettings& operator=(const TarnSettings&) = delete;

    // The ones in bits 0 to 15 select the first choices, while the zeros in bits 16 to 19 leave
    // the four flips off.
    void Clear() { korvel::ClearWords(owner, korvel::NeutralWord(korvel::kTarnModel)); }

    // Can return a number that has no text, because the field is three bits wide and only four
    // values are named; check the range before indexing the text table.
    int GetStructure3D() const { return korvel::GetField(owner, korvel::tarn::kStructure3D); }
    void SetStructure3D(int value) { korvel::SetField(owner, korvel::tarn::kStructure3D, value); }
    int GetFlagDisable3D() const { return korvel::GetField(owner, korvel::tarn::kFlagDisable3D); }
    void SetFlagDisable3D(int value) {
        korvel::SetField(owner, korvel::tarn::kFlagDisable3D, value);
    }
    int GetWideScreenFlagSd() const {
        return korvel::GetField(owner, korvel::tarn::kWideScreenFlagSd);
    }
    void SetWideScreenFlagSd(int value) {
        korvel::SetField(owner, korvel::tarn::kWideScreenFlagSd, value);
    }
    int GetProgressiveFlagSd() const {
        return korvel::GetField(owner, korvel::tarn::kProgressiveFlagSd);
    }
    void SetProgressiveFlagSd(int value) {
        korvel::SetField(owner, korvel::tarn::kProgressiveFlagSd, value);
    }
    int GetAudioChannel() const { return korvel::GetField(owner, korvel::tarn::kAudioChannel); }
    void SetAudioChannel(int value) { korvel::SetField(owner, korvel::tarn::kAudioChannel, value); }
    int GetChannelSelect() const { return korvel::GetField(owner, korvel::tarn::kChannelSelect); }
    void SetChannelSelect(int value) {
        korvel::SetField(owner, korvel::tarn::kChannelSelect, value);
    }
    int GetCh1VerticalFlip() const {
        return korvel::GetField(owner, korvel::tarn::kCh1VerticalFlip);
    }
    // 1 turns the flip on and sets bit 19. The four flips have a bit each, so any combination of
    // them can be stored.
    void SetCh1VerticalFlip(int value) {
        korvel::SetField(owner, korvel::tarn::kCh1VerticalFlip, value);
    }
    int GetCh1HorizontalFlip() const {
        return korvel::GetField(owner, korvel::tarn::kCh1HorizontalFlip);
    }
    // Bit 17, so with first choices elsewhere and no other flip the word becomes 0x2FFFF.
    void SetCh1HorizontalFlip(int value) {
        korvel::SetField(owner, korvel::tarn::kCh1HorizontalFlip, value);
    }
    int GetCh2VerticalFlip() const {
        return korvel::GetField(owner, korvel::tarn::kCh2VerticalFlip);
    }
    void SetCh2VerticalFlip(int value) {
        korvel::SetField(owner, korvel::tarn::kCh2VerticalFlip, value);
    }
    int GetCh2HorizontalFlip() const {
        return korvel::GetField(owner, korvel::tarn::kCh2HorizontalFlip);
    }
    void SetCh2HorizontalFlip(int value) {
        korvel::SetField(owner, korvel::tarn::kCh2HorizontalFlip, value);
    }

    KorvelSettings& owner;
};

#endif
