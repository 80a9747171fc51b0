#ifndef KORVEL_COMMANDS_APPLY_PLAN_H
#define KORVEL_COMMANDS_APPLY_PLAN_H

#include <cstdint>
#include <string>

#include "commands/field_values.h"
#include "commands/unit_words.h"
#include "device/busy_retry.h"

namespace korvel::commands {

// What apply does to each unit it addresses: the fields to set at one setting index.
struct ApplyPlan {
    const FieldValues& wanted;  // may name only some fields
    int32_t setting_index;
    BusyRetry retry;

    const ModelLayout& model() const { return wanted.model(); }
};

// The words in hex as apply writes them: "0x0000ffff", on Rimo with the extra word after a '/'.
std::string WordsText(const ModelLayout& model, const UnitWords& words);

// Why a read-back of `read_back` after writing `words` (built from `written`) is a failure:
// the fields the unit did not keep, or the words when every field matches.
std::string NotKeptText(const FieldValues& written, const UnitWords& words,
                        const UnitWords& read_back);

}  // namespace korvel::commands

#endif
