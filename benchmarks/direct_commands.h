#ifndef KORVEL_BENCHMARKS_DIRECT_COMMANDS_H
#define KORVEL_BENCHMARKS_DIRECT_COMMANDS_H

#include <cstdint>

namespace korvel::bench {

// The floor of each command on the Rimo tab with an empty target-ID box and preset 1: the same
// library calls, in the same order, that the main window's handler makes, with nothing around
// them. Each returns the first failing result code, or 0.
int32_t DirectRead();
int32_t DirectApply();
int32_t DirectStatus();
int32_t DirectVersion();
int32_t DirectSetId(const char* new_id);
// Every Rimo unit's ID read by index; `listed` counts the IDs read.
int32_t DirectGetId(uint32_t& listed);

}  // namespace korvel::bench

#endif
