/*
 * Fetches the release word of the unit opened by target ID; a failure to open is reported as
 * kConnectionError.
 */
#include "device/korvel_version.h"

#include "device/connection.h"
#include "device/library_calls.h"

int32_t KorvelApi::KorvelVersion::Read(std::string target_id) {
    KorvelHandle handle = korvel::OpenUnitByTargetId(model_type, target_id);
    if (handle == nullptr) return korvel::kConnectionError;
    return korvel::CallRetryingBusy(
        busy_retry, [&] { return korvel::library::ReadReleaseNo(handle, &release_word); });
}
