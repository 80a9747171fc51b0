#ifndef KORVEL_COMMANDS_RACK_READING_H
#define KORVEL_COMMANDS_RACK_READING_H

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/device_calls.h"
#include "commands/status_reading.h"
#include "device/busy_retry.h"
#include "models/model_layout.h"

namespace korvel::commands {

// One attached unit as one round of reads found it, by its place in the model's list.
struct UnitReading {
    const ModelLayout* model = nullptr;
    uint32_t index = 0;
    // None when the unit could not be opened or its ID not read.
    std::optional<std::string> target;
    StatusReading status;
    std::optional<UnitVersion> version;
};

// Every unit of one model; `error` when even the count failed, and then no unit.
struct ModelReading {
    const ModelLayout* model = nullptr;
    std::string error;
    std::vector<UnitReading> units;
};

// Asked before a unit's firmware is read: the version already known for that unit, if any, so
// a round costs the status reads and not a release read per unit each time.
using KnownVersion = std::function<std::optional<UnitVersion>(
    const ModelLayout& model, uint32_t index, const std::string& target)>;

// Every unit of every model: the count, then for each unit by index one open, its target ID and
// its status word, and its firmware when `known` does not have it.
std::vector<ModelReading> ReadRack(const BusyRetry& retry, const KnownVersion& known);

}  // namespace korvel::commands

#endif
