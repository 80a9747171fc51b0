// How korvel-sim shows units: a table, a detail page, or JSON.
#ifndef KORVEL_SIM_UNIT_REPORT_H
#define KORVEL_SIM_UNIT_REPORT_H

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "sim/bench.h"

namespace korvel::sim {

// `"CAM 1"`, with quotes so that an empty or blank ID shows.
std::string QuotedTargetId(std::string_view id);

// "selk:1": the model and the index Korvel_ConnectIndex opens it by.
std::string ModelIndexName(const Bench& bench, std::size_t position);

// The bench file's form of the unit, with its number in `list` and its model index in front.
nlohmann::ordered_json UnitReport(const Bench& bench, std::size_t position);

std::string UnitTable(const Bench& bench, const std::vector<std::size_t>& positions);

std::string UnitDetails(const Bench& bench, std::size_t position);

}  // namespace korvel::sim

#endif
