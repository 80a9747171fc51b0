#ifndef KORVEL_COMMANDS_DEVICE_CALLS_H
#define KORVEL_COMMANDS_DEVICE_CALLS_H

#include <cstdint>
#include <string>
#include <string_view>

#include "commands/unit_words.h"
#include "device/busy_retry.h"
#include "device/korvel_contract.h"
#include "models/model_layout.h"

namespace korvel::commands {

struct UnitStatus {
    uint32_t status_word;
    bool ref;
    bool video;
};

struct UnitVersion {
    uint32_t release_word;
    int major;
    int minor;
    int build;
};

// One device operation each, through a fresh API object, as the desktop program's commands make
// them, each library call retried on "busy" as `retry` says. A result other than 0 becomes a
// device error with the program's message.
UnitWords ReadUnitSettings(const ModelLayout& model, const std::string& target,
                           int32_t setting_index, const BusyRetry& retry);
void WriteUnitSettings(const ModelLayout& model, const std::string& target, int32_t setting_index,
                       const UnitWords& words, const BusyRetry& retry);
UnitStatus ReadUnitStatus(const ModelLayout& model, const std::string& target,
                          const BusyRetry& retry);
UnitVersion ReadUnitVersion(const ModelLayout& model, const std::string& target,
                            const BusyRetry& retry);
// How many units of the model the library counts, including those that cannot be opened.
uint32_t CountUnits(const ModelLayout& model, const BusyRetry& retry);

[[noreturn]] void ThrowDeviceError(int32_t result_code);
// Refuses, before any call, an ID the library would refuse (too long, a control character, not
// UTF-8), with the reason.
void CheckTargetId(std::string_view id);

}  // namespace korvel::commands

#endif
