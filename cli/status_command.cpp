// status: the unit's REF and VIDEO bits, or with --prometheus every addressed unit's metrics.
#include "base/display_text.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/unit_runner.h"
#include "commands/command_error.h"
#include "commands/device_calls.h"
#include "commands/exit_code.h"
#include "commands/prometheus_text.h"
#include "commands/status_reading.h"
#include "commands/unit_info_reports.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

// A failed read is a sample (korvel_unit_up 0): every unit that answers is still reported, and
// the exit status then says that some unit failed.
void PrintStatusMetrics(const ModelLayout& model, const CommandOptions& options,
                        std::ostream& out) {
    if (options.json) throw CommandError(ExitCode::kUsage, "give --json or --prometheus, not both");
    const BusyRetry retry = BusyRetryOf(options);
    const UnitTargets targets = AddressedTargets(model, options, retry);
    std::vector<UnitMetrics> units;
    std::vector<std::string> failures;
    for (const std::string& target : targets.ids) {
        units.push_back(
            UnitMetrics{std::string(model.name), target, ReadStatusOf(model, target, retry)});
        const std::string& error = units.back().reading.error;
        if (units.back().reading.status) continue;
        failures.push_back(options.all ? base::DisplayText(target) + ": " + error : error);
    }
    for (const UnlistedUnit& unit : targets.unlisted) {
        units.push_back(
            UnitMetrics{std::string(model.name), "", {std::nullopt, unit.failure}, unit.index});
        failures.push_back(UnitTargets::FailureText(unit));
    }
    out << PrometheusText(units);
    if (failures.empty()) return;
    if (!options.all) throw CommandError(ExitCode::kDevice, failures.front());
    std::string summary;
    for (const std::string& failure : failures) summary += (summary.empty() ? "" : "; ") + failure;
    throw CommandError(ExitCode::kDevice, std::to_string(failures.size()) + " of " +
                                              std::to_string(units.size()) +
                                              " units failed: " + summary);
}

// Metrics bypass RunOnUnits because they are one text for all units, and a failed read has to
// appear in it as a sample, not only as an error.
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
        .description = "print the unit's REF and VIDEO status bits",
        .options = {ModelOption(),
                    TargetOption(),
                    AllOption(),
                    JsonOption(),
                    RetryOption(),
                    {.names = "--prometheus",
                     .field = &CommandOptions::prometheus,
                     .help = "print metrics in Prometheus' text format (node-exporter's textfile "
                             "collector): korvel_ref_locked, korvel_video_present, "
                             "korvel_unit_up; a failed read is korvel_unit_up 0, every other "
                             "unit is still reported, and the status is " +
                             ExitStatusNumber(ExitCode::kDevice)}},
        .run = RunStatus,
    };
}

}  // namespace korvel::cli
