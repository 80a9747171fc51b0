/*
 * Builds a compile-time table of the four models' layouts and finds entries in it by number or
 * name. The layouts handed out are the table's own, so they stay valid for the whole run, and a
 * null result means no match.
 */
#include "models/model_layout.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "base/ascii_case.h"
#include "device/korvel_contract.h"
#include "models/rimo_layout.h"
#include "models/selk_layout.h"
#include "models/tarn_layout.h"
#include "models/ulvo_layout.h"

namespace korvel {

namespace {

// The model's name and neutral word are the contract's; the fields are its layout.
constexpr ModelLayout Layout(ModelType type, std::span<const FieldLayout> fields) {
    const ModelFacts& facts = korvel::kModels[static_cast<std::size_t>(type)];
    return ModelLayout{facts.type, facts.name, facts.neutral_word, HasPresets(type), fields};
}

// Entries must stand in the order of their ModelType values, because FindModelLayout uses the
// number as an index.
constexpr std::array kLayouts = {
    Layout(kRimoModel, rimo::kFields),
    Layout(kSelkModel, selk::kFields),
    Layout(kTarnModel, tarn::kFields),
    Layout(kUlvoModel, ulvo::kFields),
};

}  // namespace

std::span<const ModelLayout> AllModelLayouts() {
    return kLayouts;
}

const ModelLayout* FindModelLayout(int32_t model_type) {
    // The range is checked before the cast, which would turn a negative number into a huge index.
    if (model_type < 0 || model_type >= kModelCount) return nullptr;
    return &kLayouts[static_cast<std::size_t>(model_type)];
}

const ModelLayout* FindModelLayout(std::string_view name) {
    auto it = std::ranges::find_if(
        kLayouts, [&](const ModelLayout& m) { return base::EqualsIgnoringCase(m.name, name); });
    return it == kLayouts.end() ? nullptr : &*it;
}

const FieldLayout* FindField(const ModelLayout& model, std::string_view name) {
    // The pointer returned refers into the span's array, not to a copy.
    auto it = std::ranges::find_if(
        model.fields, [&](const FieldLayout& f) { return base::EqualsIgnoringCase(f.name, name); });
    return it == model.fields.end() ? nullptr : &*it;
}

}  // namespace korvel
