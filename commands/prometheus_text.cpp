/*
 * Renders unit readings in the Prometheus text format. The outer loop runs over a table of metrics
 * and the inner one over the units, which keeps the samples of a metric together. Each table entry
 * takes its own value out of a reading, and the label functions say which unit the sample belongs
 * to.
 */
#include "commands/prometheus_text.h"

#include <functional>
#include <optional>

namespace korvel::commands {

namespace {

struct Metric {
    const char* name;
    const char* help;
    // The sample's value, or none for a unit that has no such sample.
    std::function<std::optional<bool>(const StatusReading&)> value;
};

// The output follows the order of this table, and a new entry is all a new metric needs. The first
// two give no value without a status, while korvel_unit_up gives one for every reading.
const Metric kMetrics[] = {
    {"korvel_ref_locked", "1 when the unit's REF status bit is on, 0 when it is off.",
     [](const StatusReading& r) { return r.status ? std::optional(r.status->ref) : std::nullopt; }},
    {"korvel_video_present", "1 when the unit's VIDEO status bit is on, 0 when it is off.",
     [](const StatusReading& r) {
         return r.status ? std::optional(r.status->video) : std::nullopt;
     }},
    {"korvel_unit_up", "1 when the unit's status could be read, 0 when the read failed.",
     [](const StatusReading& r) { return std::optional(r.status.has_value()); }},
};

}  // namespace

std::string PrometheusLabels(const UnitMetrics& unit) {
    std::string labels = "{model=\"" + PrometheusLabelValue(unit.model) + "\",target=\"" +
                         PrometheusLabelValue(unit.target) + "\"";
    // The closing brace is added last, so the optional index still lands inside the braces.
    if (unit.index) labels += ",index=\"" + std::to_string(*unit.index) + "\"";
    return labels + "}";
}

std::string PrometheusLabelValue(std::string_view text) {
    std::string escaped;
    // One pass over the input, so a backslash added here is not escaped a second time: a"b becomes
    // a\"b.
    for (char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '"':
                escaped += "\\\"";
                break;
            case '\n':
                escaped += "\\n";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string PrometheusText(const std::vector<UnitMetrics>& units) {
    std::string text;
    for (const Metric& metric : kMetrics) {
        // These two lines are written even when no unit has a sample.
        text += std::string("# HELP ") + metric.name + " " + metric.help + "\n";
        text += std::string("# TYPE ") + metric.name + " gauge\n";
        for (const UnitMetrics& unit : units) {
            const std::optional<bool> value = metric.value(unit.reading);
            // No value and false must stay apart: the first writes no line, the second writes 0.
            if (value) text += metric.name + PrometheusLabels(unit) + (*value ? " 1\n" : " 0\n");
        }
    }
    return text;
}

}  // namespace korvel::commands
