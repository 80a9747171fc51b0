/*
 * Builds the text a Prometheus scraper reads: the units' own series first, then one info line per
 * unit, the length of the last polling round and the request counts by status code. The units are
 * copied from the view once, so all unit series in one answer describe the same moment.
 */
#include "service/metrics_text.h"

#include <map>
#include <vector>

#include "commands/prometheus_text.h"
#include "device/command_texts.h"

namespace korvel::service {

namespace {

// Makes one entry per unit, in the same order. Two series with equal labels would clash, so units
// are first counted by model and ID, and the index is added where these do not single one out. Of
// three units of one model with IDs A, A and B, both A units get their index and B does not; a
// unit without an ID always gets it.
std::vector<commands::UnitMetrics> UnitSeries(const std::vector<commands::UnitReading>& units) {
    std::map<std::pair<const ModelLayout*, std::string>, int> bearing;
    for (const commands::UnitReading& unit : units)
        ++bearing[{unit.model, unit.target.value_or("")}];
    std::vector<commands::UnitMetrics> series;
    for (const commands::UnitReading& unit : units) {
        const std::string target = unit.target.value_or("");
        commands::UnitMetrics metrics{std::string(unit.model->name), target, unit.status};
        if (!unit.target || bearing[{unit.model, target}] > 1) metrics.index = unit.index;
        series.push_back(std::move(metrics));
    }
    return series;
}

std::string Header(const char* name, const char* type, const char* help) {
    return std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

}  // namespace

std::string MetricsText(const RackView& view, const RequestCounts& counts) {
    const std::vector<commands::UnitReading> units = view.Units();
    const std::vector<commands::UnitMetrics> series = UnitSeries(units);
    std::string text = commands::PrometheusText(series);

    text += Header("korvel_unit_info", "gauge", "1 for every attached unit, with its firmware.");
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::string firmware =
            units[i].version ? VersionText(units[i].version->major, units[i].version->minor,
                                           units[i].version->build)
                             : "";
        // The label text ends in "}", so inserting at size - 1 puts the firmware label just inside
        // the brace. Index i fits both lists because UnitSeries keeps the order. An unknown
        // version gives an empty firmware label, not a missing line.
        std::string labels = commands::PrometheusLabels(series[i]);
        labels.insert(labels.size() - 1,
                      ",firmware=\"" + commands::PrometheusLabelValue(firmware) + "\"");
        text += "korvel_unit_info" + labels + " 1\n";
    }

    text += Header("korveld_poll_duration_seconds", "gauge",
                   "How long korveld's last round of status reads over every unit took.");
    text += "korveld_poll_duration_seconds " + std::to_string(view.LastRoundSeconds().value_or(0)) +
            "\n";
    text += Header("korveld_http_requests_total", "counter",
                   "HTTP requests korveld answered, by status code.");
    for (const auto& [status, count] : counts.Snapshot()) {
        text += "korveld_http_requests_total{code=\"" + std::to_string(status) + "\"} " +
                std::to_string(count) + "\n";
    }
    return text;
}

}  // namespace korvel::service
