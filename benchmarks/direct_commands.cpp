/*
 * Makes each command's library calls directly, as the floor the device layer's times are divided
 * by. The functions share no state: each connects for itself and makes its calls in order until
 * one answers non-zero, then returns that code. Values read are discarded, except the count
 * DirectGetId passes back.
 */
#include "benchmarks/direct_commands.h"

#include "device/korvel_library.h"

namespace korvel::bench {

namespace {

constexpr int32_t kRimo = 0;
// Must differ from 0, which callers take as success.
constexpr int32_t kNoDevice = 1;

}  // namespace

int32_t DirectRead() {
    KorvelHandle handle = Korvel_Connect(kRimo);
    if (handle == nullptr) return kNoDevice;
    uint32_t settings_word = 0;
    uint32_t extra_word = 0;
    int32_t preset_no = 0;
    int32_t rc = Korvel_ReadSettingEx(handle, 0, &settings_word);
    if (rc == 0) rc = Korvel_ReadSettingEx(handle, 1, &extra_word);
    if (rc == 0) rc = Korvel_ReadPresetNo(handle, &preset_no);
    return rc;
}

int32_t DirectApply() {
    KorvelHandle handle = Korvel_Connect(kRimo);
    if (handle == nullptr) return kNoDevice;
    int32_t rc = Korvel_WriteSettingEx(handle, 0, 0);
    if (rc == 0) rc = Korvel_WriteSettingEx(handle, 1, 0);
    // Reached only when both words were written without error.
    if (rc == 0) rc = Korvel_Apply(handle);
    return rc;
}

int32_t DirectStatus() {
    KorvelHandle handle = Korvel_Connect(kRimo);
    if (handle == nullptr) return kNoDevice;
    uint32_t status_word = 0;
    return Korvel_ReadStatus(handle, &status_word);
}

int32_t DirectVersion() {
    KorvelHandle handle = Korvel_Connect(kRimo);
    if (handle == nullptr) return kNoDevice;
    uint32_t release_word = 0;
    return Korvel_ReadReleaseNo(handle, &release_word);
}

int32_t DirectSetId(const char* new_id) {
    // The handler lists the attached units first, to refuse when there are several.
    uint32_t listed = 0;
    const int32_t rc = DirectGetId(listed);
    if (rc != 0) return rc;
    KorvelHandle handle = Korvel_Connect(kRimo);
    if (handle == nullptr) return kNoDevice;
    return Korvel_WriteTargetID(handle, new_id);
}

// Adds to listed without resetting it, so callers start it at 0. A unit that gives no handle is
// skipped without an error: with three units and one null handle, listed grows by 2 and the result
// is still 0.
int32_t DirectGetId(uint32_t& listed) {
    uint32_t count = 0;
    int32_t rc = Korvel_GetDeviceCount(kRimo, &count);
    for (uint32_t index = 0; rc == 0 && index < count; ++index) {
        KorvelHandle handle = Korvel_ConnectIndex(kRimo, index);
        if (handle == nullptr) continue;
        // Room for eight characters, as in KORVEL01, and the terminator.
        char target_id[9] = {};
        rc = Korvel_ReadTargetID(handle, target_id);
        if (rc == 0) ++listed;
    }
    return rc;
}

}  // namespace korvel::bench
