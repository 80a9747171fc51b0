/*
 * Takes one round of readings over the whole rack: for each model the number of units, then for
 * each index the unit's ID, status and firmware version. Calls on an open unit are repeated
 * through the busy retry. Failures are kept as text in the reading they belong to, so one silent
 * unit or model does not cost the others their readings.
 */
#include "commands/rack_reading.h"

#include <cstring>

#include "commands/command_error.h"
#include "device/command_texts.h"
#include "device/korvel_api.h"
#include "device/korvel_contract.h"
#include "device/korvel_status.h"
#include "device/korvel_version.h"
#include "device/library_calls.h"

namespace korvel::commands {

namespace {

// Empty for a code that has no message, so a missing status, not the error text, is the sign of a
// failure.
std::string FailureText(int32_t result_code) {
    return ResultMessageText(result_code).value_or("");
}

// All reads share one handle. A failed open or ID read ends the reading with no target, whereas a
// failed status read is noted and the version is still sought.
UnitReading ReadUnit(const ModelLayout& model, uint32_t index, const BusyRetry& retry,
                     const KnownVersion& known) {
    UnitReading unit{&model, index, std::nullopt, {}, std::nullopt};
    KorvelHandle handle = korvel::library::ConnectIndex(model.model_type, index);
    if (handle == nullptr) {
        unit.status.error = FailureText(kConnectionError);
        return unit;
    }
    char buffer[kMaxTargetIdBytes + 1] = {};
    int32_t rc =
        CallRetryingBusy(retry, [&] { return korvel::library::ReadTargetID(handle, buffer); });
    if (rc != kSuccess) {
        unit.status.error = FailureText(rc);
        return unit;
    }
    // A library may fill all nine bytes; never take more than eight.
    unit.target = std::string(buffer, strnlen(buffer, kMaxTargetIdBytes));

    uint32_t status_word = 0;
    rc = CallRetryingBusy(retry, [&] { return korvel::library::ReadStatus(handle, &status_word); });
    if (rc == kSuccess) {
        // The record is filled with the word just read, and its getters take the two signals out
        // of it for this model.
        KorvelApi::KorvelStatus status(model.model_type);
        status.status_word = status_word;
        unit.status.status =
            UnitStatus{status_word, status.GetRefStatus(), status.GetVideoStatus()};
    } else {
        unit.status.error = FailureText(rc);
    }

    // The target was set above, or the function would have returned. A known version spares the
    // release read.
    unit.version = known(model, index, *unit.target);
    if (!unit.version) {
        uint32_t release_word = 0;
        rc = CallRetryingBusy(
            retry, [&] { return korvel::library::ReadReleaseNo(handle, &release_word); });
        // A failed release read leaves the version empty and puts nothing into the unit's error.
        if (rc == kSuccess) {
            KorvelApi::KorvelVersion version(model.model_type);
            version.release_word = release_word;
            unit.version =
                UnitVersion{release_word, version.Major(), version.Minor(), version.Build()};
        }
    }
    return unit;
}

}  // namespace

std::vector<ModelReading> ReadRack(const BusyRetry& retry, const KnownVersion& known) {
    std::vector<ModelReading> rack;
    for (const ModelLayout& model : AllModelLayouts()) {
        ModelReading reading{&model, "", {}};
        // The try sits inside the loop, so a model that throws still gets its entry, with the
        // message, and the next model is read.
        try {
            const uint32_t count = CountUnits(model, retry);
            for (uint32_t index = 0; index < count; ++index) {
                reading.units.push_back(ReadUnit(model, index, retry, known));
            }
        } catch (const CommandError& e) {
            reading.error = e.what();
        }
        rack.push_back(std::move(reading));
    }
    return rack;
}

}  // namespace korvel::commands
