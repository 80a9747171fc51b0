#include "models/model_layout.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "base/ascii_case.h"
#include "models/model_type.h"
#include "models/rimo_layout.h"
#include "models/selk_layout.h"
#include "models/tarn_layout.h"
#include "models/ulvo_layout.h"

namespace korvel {

namespace {

constexpr std::array kModels = {
    ModelLayout{kRimoModel, "rimo", NeutralWord(kRimoModel), true, rimo::kFields},
    ModelLayout{kSelkModel, "selk", NeutralWord(kSelkModel), false, selk::kFields},
    ModelLayout{kTarnModel, "tarn", NeutralWord(kTarnModel), false, tarn::kFields},
    ModelLayout{kUlvoModel, "ulvo", NeutralWord(kUlvoModel), false, ulvo::kFields},
};

}  // namespace

std::span<const ModelLayout> AllModelLayouts() {
    return kModels;
}

const ModelLayout* FindModelLayout(int32_t model_type) {
    if (model_type < 0 || model_type >= kModelCount) return nullptr;
    return &kModels[static_cast<std::size_t>(model_type)];
}

const ModelLayout* FindModelLayout(std::string_view name) {
    auto it = std::ranges::find_if(
        kModels, [&](const ModelLayout& m) { return base::EqualsIgnoringCase(m.name, name); });
    return it == kModels.end() ? nullptr : &*it;
}

const FieldLayout* FindField(const ModelLayout& model, std::string_view name) {
    auto it = std::ranges::find_if(
        model.fields, [&](const FieldLayout& f) { return base::EqualsIgnoringCase(f.name, name); });
    return it == model.fields.end() ? nullptr : &*it;
}

}  // namespace korvel
