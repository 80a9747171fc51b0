// status: the unit's REF and VIDEO bits, or with --prometheus every addressed unit's metrics.
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/unit_runner.h"
#include "commands/command_error.h"
#include "commands/device_calls.h"
#include "commands/prometheus_text.h"
#include "commands/status_reading.h"
#include "commands/unit_info_reports.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

// A failed read is a sample (korvel_unit_up 0), not a failure of the command: a metrics file
// replaced only on success would keep saying "up" about a unit that went away.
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

void RunStatus(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = UnitCommandModel(options);
    if (options.prometheus) {
        PrintStatusMetrics(model, options, out);
        return;
    }
    const BusyRetry retry = BusyRetryOf(options);
    RunOnUnits(model, options, out, [&](const std::string& target) {
        return StatusReport(ReadUnitStatus(model, target, retry));
    });
}

}  // namespace

CommandGrammar StatusCommand() {
    return {
        .name = "status",
        .description = "Print the unit's REF and VIDEO status bits.",
        .options = {ModelOption(),
                    TargetOption(),
                    AllOption(),
                    JsonOption(),
                    RetryOption(),
                    {.names = "--prometheus",
                     .field = &CommandOptions::prometheus,
                     .help = "print metrics in Prometheus' text format (node-exporter's textfile "
                             "collector): korvel_ref_locked, korvel_video_present, "
                             "korvel_unit_up; a failed read is korvel_unit_up 0, not a failure"}},
        .run = RunStatus,
    };
}

}  // namespace korvel::cli
