/*
 * Carries out single requests to the device library and returns the results as plain structs. Each
 * read or write of a unit builds its own KorvelApi for the model, sets busy retry on it before the
 * request, and takes the results out before that object is destroyed. Any result code but kSuccess
 * becomes a CommandError, so a normal return means the request succeeded.
 */
#include "commands/device_calls.h"

#include <optional>

#include "base/display_text.h"
#include "base/id_text.h"
#include "commands/command_error.h"
#include "commands/unit_commands.h"
#include "device/command_texts.h"
#include "device/korvel_api.h"
#include "device/korvel_settings.h"
#include "device/korvel_status.h"
#include "device/korvel_version.h"
#include "device/library_calls.h"

namespace korvel::commands {

namespace {

void Check(int32_t result_code) {
    if (result_code != kSuccess) ThrowDeviceError(result_code);
}

}  // namespace

void ThrowDeviceError(int32_t result_code) {
    // A code without a known text gives an empty message; the code itself still travels in the
    // error.
    throw CommandError(ExitCode::kDevice, ResultMessageText(result_code).value_or(""), result_code);
}

void CheckTargetId(std::string_view id) {
    // A returned value describes the problem, and no value means the ID is acceptable. This is a
    // usage error, unlike the device errors above.
    if (const std::optional<std::string> problem = base::IdTextProblem(id, kMaxTargetIdBytes)) {
        throw CommandError(ExitCode::kUsage,
                           "target ID \"" + base::DisplayText(id) + "\" " + *problem);
    }
}

UnitWords ReadUnitSettings(const ModelLayout& model, const std::string& target,
                           int32_t setting_index, const BusyRetry& retry) {
    KorvelApi api(model.model_type);
    api.RetryBusyCalls(retry);
    Check(commands::ReadSettings(api, target, setting_index));
    return UnitWords{api.settings->settings_word, api.settings->extra_word,
                     api.settings->preset_no};
}

void WriteUnitSettings(const ModelLayout& model, const std::string& target, int32_t setting_index,
                       const UnitWords& words, const BusyRetry& retry) {
    KorvelApi api(model.model_type);
    api.RetryBusyCalls(retry);
    // Only these two words are copied in; the preset_no that a read returns is not written back.
    api.settings->settings_word = words.settings_word;
    api.settings->extra_word = words.extra_word;
    Check(commands::ApplySettings(api, target, setting_index));
}

UnitStatus ReadUnitStatus(const ModelLayout& model, const std::string& target,
                          const BusyRetry& retry) {
    KorvelApi api(model.model_type);
    api.RetryBusyCalls(retry);
    Check(commands::ReadStatus(api, target));
    return UnitStatus{api.status->status_word, api.status->GetRefStatus(),
                      api.status->GetVideoStatus()};
}

UnitVersion ReadUnitVersion(const ModelLayout& model, const std::string& target,
                            const BusyRetry& retry) {
    KorvelApi api(model.model_type);
    api.RetryBusyCalls(retry);
    Check(commands::ReadVersion(api, target));
    const KorvelApi::KorvelVersion& version = *api.version;
    return UnitVersion{version.release_word, version.Major(), version.Minor(), version.Build()};
}

uint32_t CountUnits(const ModelLayout& model, const BusyRetry& retry) {
    uint32_t count = 0;
    // There is no KorvelApi here to hold the retry setting, so it is passed along with the call.
    // The lambda captures count by reference, so the library's answer lands in the local variable.
    Check(CallRetryingBusy(
        retry, [&] { return korvel::library::GetDeviceCount(model.model_type, &count); }));
    return count;
}

}  // namespace korvel::commands
