/*
 * Sets the ID of a model's only attached unit: it lists the units, turns away the cases in which
 * no write may happen, asks before replacing an ID, then writes. The outcome holds a result code
 * and a refusal, and MessageText turns the pair into the text to show.
 */
#include "commands/set_target_id.h"

#include <vector>

#include "device/command_texts.h"
#include "device/korvel_contract.h"
#include "device/korvel_status.h"

namespace korvel::commands {

SetIdOutcome SetTargetId(KorvelApi& api, const std::string& new_id,
                         const ReplaceIdQuestion& confirm_replace) {
    std::vector<std::string> current_ids;
    const int32_t listed = api.status->EnumTargetIds(current_ids);
    if (listed != kSuccess) return {listed, SetIdRefusal::kNone};
    // The result of a refusal is kSuccess, so a caller must look at the refusal first. Two units
    // and an empty new ID end here, not at the next line.
    if (current_ids.size() > 1) return {kSuccess, SetIdRefusal::kMultipleDevices};
    if (new_id.empty()) return {kSuccess, SetIdRefusal::kTargetIdEmpty};
    if (current_ids.empty()) return {kDeviceNotFound, SetIdRefusal::kNone};
    const std::string& current_id = current_ids.front();
    // A unit that bears no ID yet is written without the question.
    if (!current_id.empty() && !confirm_replace(ChangeIdQuestion(current_id, new_id))) {
        return {kSuccess, SetIdRefusal::kCancelled};
    }
    return {api.status->WriteTargetId(new_id), SetIdRefusal::kNone};
}

std::optional<std::string> MessageText(const SetIdOutcome& outcome) {
    switch (outcome.refusal) {
        case SetIdRefusal::kMultipleDevices:
            return kMultipleDevicesText;
        case SetIdRefusal::kTargetIdEmpty:
            return kTargetIdEmptyText;
        case SetIdRefusal::kCancelled:
            return std::nullopt;
        case SetIdRefusal::kNone:
            break;
    }
    return ResultMessageText(outcome.result);
}

}  // namespace korvel::commands
