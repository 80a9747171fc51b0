/*
 * Reads the status of each addressed unit once and prints the results as one Prometheus text.
 * AddressedTargets supplies the IDs, and PrintStatusMetrics collects a reading for each before it
 * writes.
 */
#include "cli/status_metrics.h"

#include "cli/command_support.h"
#include "commands/command_error.h"
#include "commands/prometheus_text.h"
#include "commands/status_reading.h"
#include "commands/unit_targets.h"

namespace korvel::cli {
using namespace korvel::commands;

// Without --all the list has exactly one entry even when the target is empty, so the caller's loop
// still reads one unit.
std::vector<std::string> AddressedTargets(const ModelLayout& model, const CommandOptions& options) {
    return options.all ? AllUnitTargets(model, BusyRetryOf(options))
                       : std::vector<std::string>{options.target};
}

void PrintStatusMetrics(const ModelLayout& model, const CommandOptions& options,
                        std::ostream& out) {
    if (options.json) throw CommandError(ExitCode::kUsage, "give --json or --prometheus, not both");
    std::vector<UnitMetrics> units;
    for (const std::string& target : AddressedTargets(model, options)) {
        units.push_back(UnitMetrics{std::string(model.name), target,
                                    ReadStatusOf(model, target, BusyRetryOf(options))});
    }
    out << PrometheusText(units);
}

}  // namespace korvel::cli
