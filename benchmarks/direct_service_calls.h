#ifndef KORVEL_BENCHMARKS_DIRECT_SERVICE_CALLS_H
#define KORVEL_BENCHMARKS_DIRECT_SERVICE_CALLS_H

#include <array>
#include <cstdint>

namespace korvel::bench {

// The floors of korveld's figures: library calls made directly, with nothing around them. Each
// returns the first failing result code, or 0.

// The calls of one PATCH .../units/rimo/-/settings that sets Reference (bit 2 of the settings
// word, Internal when set) at preset 1, in korveld's order: the words to keep read (the answer's
// "before"), written with the bit set or cleared, applied and read back (its "after").
int32_t DirectServiceApply(bool internal);
// Only the calls of an apply with verify and rollback (korvelctl apply --verify --rollback):
// the words to keep read, written, applied and read back.
int32_t DirectApplyWithVerify(bool internal);

// Units attached per model type (Rimo, Selk, Tarn, Ulvo), as the library counts them.
using UnitCounts = std::array<uint32_t, 4>;
int32_t CountUnitsDirectly(UnitCounts& counts);

// Every unit's Status, the least a poll reads: per unit one open by index and ReadStatus.
int32_t DirectUnitStatuses(const UnitCounts& counts);
// The calls of one korveld poll once every unit's firmware is known, in its order: per model
// the count, then per unit one open by index, ReadTargetID and ReadStatus.
int32_t DirectPollCalls();

}  // namespace korvel::bench

#endif
