/*
 * Carries out the status and version commands: each settles the model and the retry rule once,
 * then hands RunOnUnits a callback that reads one unit and returns its report. Status with
 * --prometheus leaves that path for PrintStatusMetrics.
 */
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/status_metrics.h"
#include "cli/unit_runner.h"
#include "commands/device_calls.h"
#include "commands/unit_info_reports.h"

namespace korvel::cli {
using namespace korvel::commands;

void RunStatus(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = UnitCommandModel(options);
    if (options.prometheus) {
        PrintStatusMetrics(model, options, out);
        return;
    }
    const BusyRetry retry = BusyRetryOf(options);
    // Capturing by reference holds because RunOnUnits makes its calls before it returns.
    RunOnUnits(model, options, out, [&](const std::string& target) {
        return StatusReport(ReadUnitStatus(model, target, retry));
    });
}

void RunVersion(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = UnitCommandModel(options);
    const BusyRetry retry = BusyRetryOf(options);
    RunOnUnits(model, options, out, [&](const std::string& target) {
        return VersionReport(ReadUnitVersion(model, target, retry));
    });
}

}  // namespace korvel::cli
