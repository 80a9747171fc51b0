// What the device library and this program agree on: result codes, model types, the target-ID
// limit and where each model keeps its settings words. Every layer takes these from here.
#ifndef KORVEL_DEVICE_KORVEL_CONTRACT_H
#define KORVEL_DEVICE_KORVEL_CONTRACT_H

#include <cstddef>
#include <cstdint>

namespace korvel {

// Result codes of the library's calls.
inline constexpr int32_t kSuccess = 0;
inline constexpr int32_t kConnectionError = 1;
inline constexpr int32_t kWrongOperationMode = 2;
inline constexpr int32_t kBusy = 3;
inline constexpr int32_t kInvalidArgument = 4;
inline constexpr int32_t kInternalError = 5;
// Ours, not the library's: Set ID and Get ID found no unit of the model.
inline constexpr int32_t kDeviceNotFound = -1;

enum ModelType : int32_t { kRimoModel = 0, kSelkModel = 1, kTarnModel = 2, kUlvoModel = 3 };
inline constexpr int32_t kModelCount = 4;

// A target ID holds at most this many bytes; the library's buffers add a terminating zero.
inline constexpr std::size_t kMaxTargetIdBytes = 8;

// Rimo keeps presets 1..3 at setting indexes 0, 2 and 4, each with an extra word at the next
// index; the other models keep one settings word at index 0.
inline constexpr int32_t kRimoPresetCount = 3;
inline constexpr std::size_t kRimoSettingWords = 2 * kRimoPresetCount;

constexpr int32_t PresetSettingIndex(int32_t preset) {
    return (preset - 1) * 2;
}

constexpr bool HasPresets(int32_t model_type) {
    return model_type == kRimoModel;
}

constexpr bool HasExtraWord(int32_t model_type, int32_t setting_index) {
    return HasPresets(model_type) && setting_index >= 0 &&
           setting_index < static_cast<int32_t>(kRimoSettingWords) && setting_index % 2 == 0;
}

}  // namespace korvel

#endif
