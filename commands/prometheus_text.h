#ifndef KORVEL_COMMANDS_PROMETHEUS_TEXT_H
#define KORVEL_COMMANDS_PROMETHEUS_TEXT_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/status_reading.h"

namespace korvel::commands {

// One unit in a scrape, labelled by model and target ID.
struct UnitMetrics {
    std::string model;
    std::string target;
    StatusReading reading;
    // Only for a unit its model and target cannot tell apart (no ID, or one another unit
    // bears too): its place in the model's list, so its series stay its own.
    std::optional<uint32_t> index = std::nullopt;
};

// The labels of a unit's series: {model="...",target="..."} and index="..." when set.
std::string PrometheusLabels(const UnitMetrics& unit);

// A label value as the text exposition format (node-exporter's textfile collector) reads it:
// backslash, double quote and line feed escaped, everything else as it is.
std::string PrometheusLabelValue(std::string_view text);

// korvel_ref_locked, korvel_video_present and korvel_unit_up of every unit, each metric's
// samples together under its HELP and TYPE lines. A unit whose read failed is up 0 and has no REF
// or VIDEO sample: a 0 there would report a lost signal nobody saw.
std::string PrometheusText(const std::vector<UnitMetrics>& units);

}  // namespace korvel::commands

#endif
