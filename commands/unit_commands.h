#ifndef KORVEL_COMMANDS_UNIT_COMMANDS_H
#define KORVEL_COMMANDS_UNIT_COMMANDS_H

#include <cstdint>
#include <string>

#include "device/korvel_api.h"

// The commands that work on one unit: an empty target ID opens the model's single attached unit,
// any other the unit bearing it. Each returns the library's result code; on success the api's
// record holds what was read.
namespace korvel::commands {

int32_t ReadSettings(KorvelApi& api, const std::string& target_id, int32_t setting_index);
// Writes the words the caller put into api.settings and makes them take effect.
int32_t ApplySettings(KorvelApi& api, const std::string& target_id, int32_t setting_index);
int32_t ReadStatus(KorvelApi& api, const std::string& target_id);
int32_t ReadVersion(KorvelApi& api, const std::string& target_id);

}  // namespace korvel::commands

#endif
