#ifndef KORVEL_COMMANDS_SET_TARGET_ID_H
#define KORVEL_COMMANDS_SET_TARGET_ID_H

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "device/korvel_api.h"

namespace korvel::commands {

enum class SetIdRefusal {
    kNone,             // the command ran: its result says how
    kMultipleDevices,  // more than one unit of the model answered
    kTargetIdEmpty,    // no new ID was given
    kCancelled,        // the question before replacing an ID was answered no
};

struct SetIdOutcome {
    int32_t result = 0;  // the listing's or the write's code, or kDeviceNotFound
    SetIdRefusal refusal = SetIdRefusal::kNone;
};

// Asked, with the question's text, only before an ID a unit already bears is replaced; true
// goes on with the write.
using ReplaceIdQuestion = std::function<bool(const std::string& question_text)>;

// Writes new_id into the model's single attached unit. The checks run in this order: the
// listing of the units, more than one unit, an empty new ID, no unit, the question.
SetIdOutcome SetTargetId(KorvelApi& api, const std::string& new_id,
                         const ReplaceIdQuestion& confirm_replace);

// The message the outcome shows; none for success or a cancelled question.
std::optional<std::string> MessageText(const SetIdOutcome& outcome);

}  // namespace korvel::commands

#endif
