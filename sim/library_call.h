// The device library's functions by name, for faults and the call log.
#ifndef KORVEL_SIM_LIBRARY_CALL_H
#define KORVEL_SIM_LIBRARY_CALL_H

#include <optional>
#include <string_view>

#include "device/library_functions.h"

namespace korvel::sim {

// The calls in the order and with the names the program's table uses.
using LibraryCall = LibraryFunction;

// "Korvel_ReadStatus".
std::string_view CallName(LibraryCall call);

// Accepts the full name or the name without "Korvel_", in any case.
std::optional<LibraryCall> CallFromName(std::string_view name);

bool TakesSettingIndex(LibraryCall call);

// Connects answer a handle, not a result code, so a code cannot be injected into them.
bool AnswersResultCode(LibraryCall call);

}  // namespace korvel::sim

#endif
