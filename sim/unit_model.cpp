#include "sim/unit_model.h"

#include <array>

#include "base/ascii_case.h"

namespace korvel::sim {

namespace {

constexpr std::array<std::string_view, kModelCount> kModelNames = {"rimo", "selk", "tarn", "ulvo"};

}  // namespace

std::optional<UnitModel> ModelFromType(int32_t model_type) {
    if (model_type < 0 || model_type >= kModelCount) return std::nullopt;
    return static_cast<UnitModel>(model_type);
}

std::optional<UnitModel> ModelFromName(std::string_view name) {
    for (int32_t type = 0; type < kModelCount; ++type) {
        if (base::EqualsIgnoringCase(name, kModelNames[type])) return static_cast<UnitModel>(type);
    }
    return std::nullopt;
}

std::string_view ModelName(UnitModel model) {
    return kModelNames[static_cast<int32_t>(model)];
}

std::size_t WordCount(UnitModel model) {
    return HasPreset(model) ? kRimoSettingWords : 1;
}

uint32_t NeutralWord(UnitModel model) {
    return model == UnitModel::kRimo ? 0 : 0xFFFF;
}

bool HasPreset(UnitModel model) {
    return HasPresets(static_cast<int32_t>(model));
}

}  // namespace korvel::sim
