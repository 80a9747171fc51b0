/*
 * Reads the status word, lists target IDs and writes a new one. Read opens its unit by target ID,
 * EnumTargetIds opens each by index, and WriteTargetId takes the single attached unit.
 */
#include "device/korvel_status.h"

#include <cstring>

#include "device/connection.h"
#include "device/korvel_contract.h"
#include "device/library_calls.h"

namespace {

constexpr std::size_t kTargetIdBuffer = korvel::kMaxTargetIdBytes + 1;

}  // namespace

int32_t KorvelApi::KorvelStatus::Read(std::string target_id) {
    KorvelHandle handle = korvel::OpenUnitByTargetId(model_type, target_id);
    if (handle == nullptr) return korvel::kConnectionError;
    return korvel::CallRetryingBusy(
        busy_retry, [&] { return korvel::library::ReadStatus(handle, &status_word); });
}

int32_t KorvelApi::KorvelStatus::EnumTargetIds(std::vector<std::string>& list) {
    uint32_t count = 0;
    int32_t rc = korvel::CallRetryingBusy(
        busy_retry, [&] { return korvel::library::GetDeviceCount(model_type, &count); });
    // With no units, this returns success and leaves the list untouched.
    if (rc != korvel::kSuccess || count == 0) return rc;

    for (uint32_t index = 0; index < count; ++index) {
        KorvelHandle handle = korvel::library::ConnectIndex(model_type, index);
        // The skip leaves rc as it was, so success can come with fewer IDs than units; a caller
        // that needs them all compares the list's growth with the count.
        if (handle == nullptr) continue;  // a unit that cannot be opened is skipped silently

        char buffer[kTargetIdBuffer] = {};
        rc = korvel::CallRetryingBusy(
            busy_retry, [&] { return korvel::library::ReadTargetID(handle, buffer); });
        // IDs gathered before the failure stay in the list beside the error code.
        if (rc != korvel::kSuccess) break;
        // A library may fill all nine bytes; never read or take more than eight.
        list.emplace_back(buffer, strnlen(buffer, korvel::kMaxTargetIdBytes));
    }
    return rc;
}

int32_t KorvelApi::KorvelStatus::WriteTargetId(std::string new_id) {
    KorvelHandle handle = korvel::library::Connect(model_type);
    if (handle == nullptr) return korvel::kConnectionError;
    return korvel::CallRetryingBusy(
        busy_retry, [&] { return korvel::library::WriteTargetID(handle, new_id.c_str()); });
}
