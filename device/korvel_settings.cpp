/*
 * Moves the settings words between this record's fields and the device. Read and Write each open
 * the unit themselves, then make their library calls in a fixed order, each under busy_retry, and
 * stop at the first call that fails. The result code returned is that of the last call made.
 */
#include "device/korvel_settings.h"

#include "device/connection.h"
#include "device/korvel_contract.h"
#include "device/library_calls.h"

namespace {

uint8_t LibraryIndex(int32_t setting_index) {
    return static_cast<uint8_t>(setting_index);
}

}  // namespace

int32_t KorvelApi::KorvelSettings::Read(std::string target_id, int32_t setting_index) {
    KorvelHandle handle = korvel::OpenUnitByTargetId(model_type, target_id);
    if (handle == nullptr) return korvel::kConnectionError;

    int32_t rc = korvel::CallRetryingBusy(busy_retry, [&] {
        return korvel::library::ReadSettingEx(handle, LibraryIndex(setting_index), &settings_word);
    });
    // Models without presets are finished after one word; extra_word and preset_no keep their
    // earlier values.
    if (!korvel::HasPresets(model_type) || rc != korvel::kSuccess) return rc;

    // For Rimo, index 2 (preset 2) reads word 2 and then word 3; an odd or out-of-range index has
    // no extra word.
    if (korvel::HasExtraWord(model_type, setting_index)) {
        // A failed extra-word read is reported: otherwise the page would show a horizontal
        // position the device never sent, and the next Apply would write it back.
        rc = korvel::CallRetryingBusy(busy_retry, [&] {
            return korvel::library::ReadSettingEx(handle, LibraryIndex(setting_index + 1),
                                                  &extra_word);
        });
        // Stopping here leaves settings_word already replaced, so after a failure the fields may
        // mix new and old values.
        if (rc != korvel::kSuccess) return rc;
    }
    return korvel::CallRetryingBusy(
        busy_retry, [&] { return korvel::library::ReadPresetNo(handle, &preset_no); });
}

int32_t KorvelApi::KorvelSettings::Write(std::string target_id, int32_t setting_index) {
    KorvelHandle handle = korvel::OpenUnitByTargetId(model_type, target_id);
    if (handle == nullptr) return korvel::kConnectionError;

    int32_t rc = korvel::CallRetryingBusy(busy_retry, [&] {
        return korvel::library::WriteSettingEx(handle, LibraryIndex(setting_index), settings_word);
    });
    if (rc == korvel::kSuccess && korvel::HasExtraWord(model_type, setting_index)) {
        rc = korvel::CallRetryingBusy(busy_retry, [&] {
            return korvel::library::WriteSettingEx(handle, LibraryIndex(setting_index + 1),
                                                   extra_word);
        });
    }
    // Apply comes last and only when every word was written, so a half-written pair is never
    // applied.
    if (rc == korvel::kSuccess) {
        rc = korvel::CallRetryingBusy(busy_retry, [&] { return korvel::library::Apply(handle); });
    }
    return rc;
}
