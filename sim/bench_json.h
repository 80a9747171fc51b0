// The bench file's JSON form. Reading fills in every field a unit leaves out with the
// fresh unit's value, so a hand-written bench states only what differs.
#ifndef KORVEL_SIM_BENCH_JSON_H
#define KORVEL_SIM_BENCH_JSON_H

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "sim/bench.h"
#include "sim/bench_unit.h"

namespace korvel::sim {

// Throws BenchFormatError.
Bench BenchFromJson(std::string_view text);

std::string BenchToJson(const Bench& bench);

nlohmann::ordered_json UnitToJson(const BenchUnit& unit);

}  // namespace korvel::sim

#endif
