/*
 * Turns a preset selection into a setting index by way of the preset's number, which counts from
 * 1: selection 0 on Rimo is looked up as preset 1.
 */
#include "commands/setting_index.h"

#include "device/korvel_contract.h"

namespace korvel::commands {

int32_t SettingIndexOf(int32_t model_type, int32_t preset_selection) {
    if (!HasPresets(model_type)) return 0;
    if (preset_selection >= 0 && preset_selection < kRimoPresetCount) {
        return PresetSettingIndex(preset_selection + 1);
    }
    return preset_selection;
}

}  // namespace korvel::commands
