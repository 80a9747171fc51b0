/*
 * Forwards each typed wrapper to its entry in the installed library table. A wrapper names the
 * table slot and result type, and Call looks up the entry, picks the calling convention and makes
 * the call. A missing entry becomes an ordinary failure value, so callers handle it like any
 * failed call.
 */
#include "device/library_calls.h"

#include "device/korvel_contract.h"
#include "device/library_table.h"

namespace korvel::library {

namespace {

// The failure value depends on the result type: a null handle where a call opens a device, which
// the records report as kConnectionError, and kInternalError where it returns a code.
template <typename Result>
Result Failed() {
    if constexpr (std::is_pointer_v<Result>) {
        return nullptr;
    } else {
        return kInternalError;
    }
}

// One entry of the installed table, called with the convention the table says. 64-bit and
// non-x86 code has one convention, so only a 32-bit x86 build asks.
template <LibraryFunction function, typename Result, typename... Arguments>
Result Call(Arguments... arguments) {
    // The table is fetched on every call, so no entry pointer is kept here between calls.
    const LibraryTable& table = InstalledLibraryTable();
    void* entry = table[function];
    if (entry == nullptr) return Failed<Result>();
#if defined(__i386__) || defined(_M_IX86)
    if (table.convention == CallingConvention::kStdcall) {
        using Stdcall = Result(__attribute__((stdcall))*)(Arguments...);
        return reinterpret_cast<Stdcall>(entry)(arguments...);
    }
#endif
    using Cdecl = Result (*)(Arguments...);
    // The entry is an untyped pointer, and its signature is rebuilt from the wrapper's own
    // parameter types. Those must therefore match korvel_library.h exactly, as the compiler cannot
    // check the cast.
    return reinterpret_cast<Cdecl>(entry)(arguments...);
}

using F = LibraryFunction;

}  // namespace

KorvelHandle Connect(int32_t model_type) {
    return Call<F::kConnect, KorvelHandle>(model_type);
}
KorvelHandle ConnectTargetID(int32_t model_type, const char* target_id) {
    return Call<F::kConnectTargetID, KorvelHandle>(model_type, target_id);
}
KorvelHandle ConnectIndex(int32_t model_type, uint32_t device_index) {
    return Call<F::kConnectIndex, KorvelHandle>(model_type, device_index);
}
int32_t GetDeviceCount(int32_t model_type, uint32_t* count) {
    return Call<F::kGetDeviceCount, int32_t>(model_type, count);
}
int32_t ReadTargetID(KorvelHandle handle, char* target_id) {
    return Call<F::kReadTargetID, int32_t>(handle, target_id);
}
int32_t WriteTargetID(KorvelHandle handle, const char* target_id) {
    return Call<F::kWriteTargetID, int32_t>(handle, target_id);
}
int32_t ReadStatus(KorvelHandle handle, uint32_t* status_word) {
    return Call<F::kReadStatus, int32_t>(handle, status_word);
}
int32_t ReadReleaseNo(KorvelHandle handle, uint32_t* release_word) {
    return Call<F::kReadReleaseNo, int32_t>(handle, release_word);
}
// The index stays uint8_t here because its type becomes part of the function type Call casts to.
int32_t ReadSettingEx(KorvelHandle handle, uint8_t setting_index, uint32_t* word) {
    return Call<F::kReadSettingEx, int32_t>(handle, setting_index, word);
}
int32_t WriteSettingEx(KorvelHandle handle, uint8_t setting_index, uint32_t word) {
    return Call<F::kWriteSettingEx, int32_t>(handle, setting_index, word);
}
int32_t ReadPresetNo(KorvelHandle handle, int32_t* preset_no) {
    return Call<F::kReadPresetNo, int32_t>(handle, preset_no);
}
int32_t Apply(KorvelHandle handle) {
    return Call<F::kApply, int32_t>(handle);
}

}  // namespace korvel::library
