/*
 * Checks how a model and a preset selection become a setting index. Rimo selections 0, 1 and 2 are
 * doubled to 0, 2 and 4, and larger ones in the table come back unchanged. The other models give 0
 * for the selections tried, even 255.
 */
#include "commands/setting_index.h"

#include <gtest/gtest.h>

#include "device/korvel_contract.h"

namespace {

TEST(SettingIndexTest, RimoPresetsAndOtherModels) {
    struct Case {
        int32_t model_type;
        int32_t preset_selection;
        int32_t setting_index;
    };
    const Case cases[] = {
        {korvel::kRimoModel, 0, 0},
        {korvel::kRimoModel, 1, 2},
        {korvel::kRimoModel, 2, 4},
        // Past the presets, e.g. no button chosen: the selection itself.
        {korvel::kRimoModel, 3, 3},
        {korvel::kRimoModel, 255, 255},
        {korvel::kSelkModel, 2, 0},
        {korvel::kTarnModel, 255, 0},
        {korvel::kUlvoModel, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(korvel::commands::SettingIndexOf(c.model_type, c.preset_selection),
                  c.setting_index)
            << "model " << c.model_type << ", selection " << c.preset_selection;
    }
}

}  // namespace
