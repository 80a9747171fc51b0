/*
 * Recognises the two Rimo fields whose texts depend on the kind of video input and returns views
 * of both sets of texts, leaving the choice between them to the caller.
 */
#include "commands/dual_meaning.h"

#include "device/korvel_contract.h"
#include "models/rimo_layout.h"

namespace korvel::commands {

std::optional<DualMeaning> DualMeaningOf(const ModelLayout& model, const FieldLayout& field) {
    // Checked before the names, so a field of the same name in another model keeps its own
    // choices.
    if (model.model_type != kRimoModel) return std::nullopt;
    const rimo::InputMeaning& hd = rimo::kHdMeaning;
    const rimo::InputMeaning& sd = rimo::kSdMeaning;
    if (field.name == rimo::kSdSetupLevelOrPeakCorrection.name) {
        return DualMeaning{hd.setup_caption, hd.setup_texts, sd.setup_caption, sd.setup_texts};
    }
    if (field.name == rimo::kComponentLevelOrRetimingMode.name) {
        return DualMeaning{hd.component_caption, hd.component_texts, sd.component_caption,
                           sd.component_texts};
    }
    return std::nullopt;
}

}  // namespace korvel::commands
