// What the device library and this program agree on: result codes, the models, the target-ID
// limit and where each model keeps its settings words. Every layer takes these from here.
#ifndef KORVEL_DEVICE_KORVEL_CONTRACT_H
#define KORVEL_DEVICE_KORVEL_CONTRACT_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// Result codes of the library's calls, as the int32_t they cross the interface as. A library may
// answer a code not named here; each has a message (ResultMessageText, device/command_texts.h).
enum ResultCode : int32_t {
    kSuccess = 0,
    kConnectionError = 1,
    kWrongOperationMode = 2,
    kBusy = 3,
    kInvalidArgument = 4,
    kInternalError = 5,
    // Ours, not the library's: Set ID and Get ID found no unit of the model.
    kDeviceNotFound = -1,
};

enum ModelType : int32_t { kRimoModel = 0, kSelkModel = 1, kTarnModel = 2, kUlvoModel = 3 };
inline constexpr int32_t kModelCount = 4;

// Each model once: its name (lower case, as on a command line and in the bench file; the window's
// tab shows it capitalised) and the word Clear writes and a fresh unit holds, every field at its
// first value. Selk, Tarn and Ulvo store their choices inverted, so theirs is 0xFFFF.
struct ModelFacts {
    ModelType type;
    std::string_view name;
    uint32_t neutral_word;
};

// In model-type order.
inline constexpr std::array<ModelFacts, kModelCount> kModels = {{
    {kRimoModel, "rimo", 0x0000u},
    {kSelkModel, "selk", 0xFFFFu},
    {kTarnModel, "tarn", 0xFFFFu},
    {kUlvoModel, "ulvo", 0xFFFFu},
}};
static_assert([] {
    for (std::size_t i = 0; i < kModels.size(); ++i) {
        if (kModels[i].type != static_cast<int32_t>(i)) return false;
    }
    return true;
}());

// A model type outside 0..3 gets 0.
constexpr uint32_t NeutralWord(int32_t model_type) {
    return model_type >= 0 && model_type < kModelCount
               ? kModels[static_cast<std::size_t>(model_type)].neutral_word
               : 0u;
}

// "rimo, selk, tarn or ulvo", for help texts and refusals.
inline std::string ModelNamesInWords() {
    std::string words;
    for (std::size_t i = 0; i < kModels.size(); ++i) {
        words += std::string(i == 0                    ? ""
                             : i + 1 == kModels.size() ? " or "
                                                       : ", ") +
                 std::string(kModels[i].name);
    }
    return words;
}

// Every model's name, in model-type order, for the lists a refusal offers.
inline std::vector<std::string> ModelNames() {
    std::vector<std::string> names;
    for (const ModelFacts& model : kModels) names.emplace_back(model.name);
    return names;
}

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
