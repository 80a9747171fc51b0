/*
 * Passes each command on a single unit to the api record that does the work: settings, status or
 * version. The record's result code is returned unchanged, so the caller has to check it before
 * using what the record holds.
 */
#include "commands/unit_commands.h"

#include "device/korvel_settings.h"
#include "device/korvel_status.h"
#include "device/korvel_version.h"

namespace korvel::commands {

int32_t ReadSettings(KorvelApi& api, const std::string& target_id, int32_t setting_index) {
    return api.settings->Read(target_id, setting_index);
}

int32_t ApplySettings(KorvelApi& api, const std::string& target_id, int32_t setting_index) {
    return api.settings->Write(target_id, setting_index);
}

int32_t ReadStatus(KorvelApi& api, const std::string& target_id) {
    return api.status->Read(target_id);
}

int32_t ReadVersion(KorvelApi& api, const std::string& target_id) {
    return api.version->Read(target_id);
}

}  // namespace korvel::commands
