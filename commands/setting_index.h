#ifndef KORVEL_COMMANDS_SETTING_INDEX_H
#define KORVEL_COMMANDS_SETTING_INDEX_H

#include <cstdint>

namespace korvel::commands {

// Where Read and Apply find a unit's settings: on Rimo the chosen preset, counted from 0 as the
// page's buttons are; 0 on the other models. A Rimo selection past the presets goes through
// unchanged as the index, so the library answers for it.
int32_t SettingIndexOf(int32_t model_type, int32_t preset_selection);

}  // namespace korvel::commands

#endif
