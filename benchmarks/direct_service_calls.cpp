/*
 * Makes straight on the library the calls that korveld makes for an apply and for a poll, so that
 * their cost can be timed alone. Both apply functions share one read, write and read-back
 * sequence, while the unit walks open units by index, model by model. Each function stops at the
 * first failure and returns a nonzero code. Order and arguments matter: service_bench.cpp compares
 * the library's call log with korveld's before it times the service.
 */
#include "benchmarks/direct_service_calls.h"

#include "device/korvel_library.h"

namespace korvel::bench {

namespace {

constexpr int32_t kRimo = 0;
// Stands in for a result code when a connect gives a null handle; the benchmarks only compare with
// 0.
constexpr int32_t kNoDevice = 1;
constexpr uint32_t kReferenceBit = 1u << 2;
constexpr int32_t kModelTypes = 4;

struct Words {
    uint32_t settings = 0;
    uint32_t extra = 0;
    int32_t preset_no = 0;
};

int32_t ReadWords(Words& words) {
    KorvelHandle handle = Korvel_Connect(kRimo);
    if (handle == nullptr) return kNoDevice;
    int32_t rc = Korvel_ReadSettingEx(handle, 0, &words.settings);
    if (rc == 0) rc = Korvel_ReadSettingEx(handle, 1, &words.extra);
    // The preset number is never written back, but leaving out this read would make the call log
    // differ from korveld's.
    if (rc == 0) rc = Korvel_ReadPresetNo(handle, &words.preset_no);
    return rc;
}

int32_t WriteWords(const Words& words) {
    KorvelHandle handle = Korvel_Connect(kRimo);
    if (handle == nullptr) return kNoDevice;
    int32_t rc = Korvel_WriteSettingEx(handle, 0, words.settings);
    if (rc == 0) rc = Korvel_WriteSettingEx(handle, 1, words.extra);
    // Reached only when both words were written, so a half-written pair is not applied.
    if (rc == 0) rc = Korvel_Apply(handle);
    return rc;
}

int32_t ApplyWithVerify(bool internal) {
    Words kept;
    int32_t rc = ReadWords(kept);
    if (rc != 0) return rc;
    Words wanted = kept;
    // Only bit 2 changes: from 0x3, internal gives 0x7 and external 0x3.
    wanted.settings = internal ? kept.settings | kReferenceBit : kept.settings & ~kReferenceBit;
    rc = WriteWords(wanted);
    Words read_back;
    if (rc == 0) rc = ReadWords(read_back);
    return rc;
}

}  // namespace

// korveld answers "before" and "after" from the apply's own reads: the same calls.
int32_t DirectServiceApply(bool internal) {
    return ApplyWithVerify(internal);
}

int32_t DirectApplyWithVerify(bool internal) {
    return ApplyWithVerify(internal);
}

int32_t CountUnitsDirectly(UnitCounts& counts) {
    for (int32_t model = 0; model < static_cast<int32_t>(counts.size()); ++model) {
        const int32_t rc = Korvel_GetDeviceCount(model, &counts[static_cast<std::size_t>(model)]);
        if (rc != 0) return rc;
    }
    return 0;
}

// Takes counts filled beforehand by CountUnitsDirectly, so that counting stays out of the timing;
// a count of 0 skips the model.
int32_t DirectUnitStatuses(const UnitCounts& counts) {
    for (int32_t model = 0; model < static_cast<int32_t>(counts.size()); ++model) {
        for (uint32_t index = 0; index < counts[static_cast<std::size_t>(model)]; ++index) {
            KorvelHandle handle = Korvel_ConnectIndex(model, index);
            if (handle == nullptr) return kNoDevice;
            uint32_t status_word = 0;
            const int32_t rc = Korvel_ReadStatus(handle, &status_word);
            if (rc != 0) return rc;
        }
    }
    return 0;
}

int32_t DirectPollCalls() {
    for (int32_t model = 0; model < kModelTypes; ++model) {
        // Counted afresh on every poll: 100 units take 4 counts and 3 calls each, 304 in all.
        uint32_t count = 0;
        int32_t rc = Korvel_GetDeviceCount(model, &count);
        if (rc != 0) return rc;
        for (uint32_t index = 0; index < count; ++index) {
            KorvelHandle handle = Korvel_ConnectIndex(model, index);
            if (handle == nullptr) return kNoDevice;
            char target_id[9] = {};
            rc = Korvel_ReadTargetID(handle, target_id);
            uint32_t status_word = 0;
            if (rc == 0) rc = Korvel_ReadStatus(handle, &status_word);
            if (rc != 0) return rc;
        }
    }
    return 0;
}

}  // namespace korvel::bench
