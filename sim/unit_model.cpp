/*
 * Maps model numbers and names to UnitModel and back through the kModels table. ModelName uses the
 * enum's number as a subscript, so the table has to list the models in the order of their numbers,
 * starting at 0.
 */
#include "sim/unit_model.h"

#include "base/ascii_case.h"

namespace korvel::sim {

std::optional<UnitModel> ModelFromType(int32_t model_type) {
    // The cast alone would accept any number, so -1 or kModelCount has to be turned away first.
    if (model_type < 0 || model_type >= kModelCount) return std::nullopt;
    return static_cast<UnitModel>(model_type);
}

std::optional<UnitModel> ModelFromName(std::string_view name) {
    for (const ModelFacts& facts : kModels) {
        if (base::EqualsIgnoringCase(name, facts.name)) return static_cast<UnitModel>(facts.type);
    }
    return std::nullopt;
}

std::string_view ModelName(UnitModel model) {
    return kModels[static_cast<std::size_t>(model)].name;
}

std::size_t WordCount(UnitModel model) {
    return HasPreset(model) ? kRimoSettingWords : 1;
}

bool HasPreset(UnitModel model) {
    return HasPresets(static_cast<int32_t>(model));
}

}  // namespace korvel::sim
