/*
 * Writes a new target ID by one of two ways. Without a target it goes through SetTargetId, which
 * lists the units and insists on a single one; with a target it opens that unit and writes through
 * the library directly. Either way a failure leaves as a CommandError, and a normal return means
 * the ID was written.
 */
#include "commands/rename_unit.h"

#include "commands/command_error.h"
#include "commands/device_calls.h"
#include "commands/set_target_id.h"
#include "device/command_texts.h"
#include "device/connection.h"
#include "device/korvel_api.h"
#include "device/korvel_contract.h"
#include "device/library_calls.h"

namespace korvel::commands {

namespace {

ExitCode ExitCodeOf(SetIdRefusal refusal) {
    switch (refusal) {
        case SetIdRefusal::kMultipleDevices:
            return ExitCode::kUnits;
        case SetIdRefusal::kTargetIdEmpty:
            return ExitCode::kUsage;
        case SetIdRefusal::kCancelled:
            return ExitCode::kInternal;  // never asked, so never cancelled
        // Nothing was refused, so the failure is a code from the listing or the write, or that no
        // unit was found, and counts as a device error.
        case SetIdRefusal::kNone:
            break;
    }
    return ExitCode::kDevice;
}

}  // namespace

void RenameUnit(const ModelLayout& model, const std::string& target, const std::string& new_id,
                const BusyRetry& retry) {
    // Comes before both ways, so an ID that fails the check never reaches a unit.
    CheckTargetId(new_id);
    if (target.empty()) {
        KorvelApi api(model.model_type);
        api.RetryBusyCalls(retry);
        const SetIdOutcome outcome =
            SetTargetId(api, new_id, [](const std::string&) { return true; });
        if (const std::optional<std::string> text = MessageText(outcome)) {
            // A refusal carries kSuccess as its result, so the code goes into the error only when
            // nothing was refused.
            const std::optional<int32_t> result = outcome.refusal == SetIdRefusal::kNone
                                                      ? std::optional(outcome.result)
                                                      : std::nullopt;
            throw CommandError(ExitCodeOf(outcome.refusal), *text, result);
        }
        return;
    }
    if (new_id.empty()) throw CommandError(ExitCode::kUsage, kTargetIdEmptyText);
    KorvelHandle handle = OpenUnitByTargetId(model.model_type, target);
    if (handle == nullptr) ThrowDeviceError(kConnectionError);
    const int32_t rc = CallRetryingBusy(
        retry, [&] { return korvel::library::WriteTargetID(handle, new_id.c_str()); });
    if (rc != kSuccess) ThrowDeviceError(rc);
}

}  // namespace korvel::commands
