// The four Korvel models as the simulated bench knows them.
#ifndef KORVEL_SIM_UNIT_MODEL_H
#define KORVEL_SIM_UNIT_MODEL_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "device/korvel_contract.h"

namespace korvel::sim {

enum class UnitModel : int32_t {
    kRimo = kRimoModel,
    kSelk = kSelkModel,
    kTarn = kTarnModel,
    kUlvo = kUlvoModel,
};

// The model a device library call names by its model type, if any.
std::optional<UnitModel> ModelFromType(int32_t model_type);

// "rimo", "Selk", "TARN"...: case-insensitive.
std::optional<UnitModel> ModelFromName(std::string_view name);

std::string_view ModelName(UnitModel model);

// Rimo keeps three presets of two words (indices 0..5); the others one word at index 0.
std::size_t WordCount(UnitModel model);

bool HasPreset(UnitModel model);

}  // namespace korvel::sim

#endif
