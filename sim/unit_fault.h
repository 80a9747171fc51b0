// A fault injected into one simulated unit.
#ifndef KORVEL_SIM_UNIT_FAULT_H
#define KORVEL_SIM_UNIT_FAULT_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sim/library_call.h"

namespace korvel::sim {

struct UnitFault {
    enum class Kind {
        kBusy,        // every call on the unit answers 3, or only the next `busy_calls`
        kWrongMode,   // every call on the unit answers 2
        kUnopenable,  // connects to the unit give a zero handle
        kDropWrites,  // writes answer 0 but nothing is kept
        kCode,        // `call` (at `setting_index`, if given) answers `code`
    };

    Kind kind = Kind::kBusy;
    LibraryCall call = LibraryCall::kApply;
    std::optional<uint8_t> setting_index;
    int32_t code = 0;
    // Busy for this many more calls, then the fault goes; none: busy for good.
    std::optional<uint32_t> busy_calls;

    // A unit holds at most one fault per kind (`busy` and `busy:K` are one kind), and one code
    // per call and index.
    bool Replaces(const UnitFault& other) const;

    bool operator==(const UnitFault&) const = default;
};

// "busy", "busy:K" (K from 1), "wrong-mode", "unopenable", "drop-writes" or
// "FUNCTION[:INDEX]=CODE" (e.g. "ReadSettingEx:3=3"). Throws std::invalid_argument saying what is
// wrong.
UnitFault ParseUnitFault(std::string_view text);

std::string FormatUnitFault(const UnitFault& fault);

}  // namespace korvel::sim

#endif
