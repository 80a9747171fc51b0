// version: the unit's firmware version.
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/unit_runner.h"
#include "commands/device_calls.h"
#include "commands/unit_info_reports.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

// The model and the retry rule are settled once and shared by each unit's read. Printing, --all
// and failures are left to RunOnUnits, which calls the lambda before it returns, so the captured
// references stay valid.
void RunVersion(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = UnitCommandModel(options);
    const BusyRetry retry = BusyRetryOf(options);
    RunOnUnits(model, options, out, [&](const std::string& target) {
        return VersionReport(ReadUnitVersion(model, target, retry));
    });
}

}  // namespace

CommandGrammar VersionCommand() {
    return {
        .name = "version",
        .description = "print the unit's firmware version as major.minor.build",
        .options = {ModelOption(), TargetOption(), AllOption(), JsonOption(), RetryOption()},
        .run = RunVersion,
    };
}

}  // namespace korvel::cli
