#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/status_metrics.h"
#include "cli/unit_runner.h"
#include "commands/device_calls.h"
#include "commands/hex_text.h"
#include "device/command_texts.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

std::string OnOff(bool lit) {
    return lit ? "on" : "off";
}

}  // namespace

void RunStatus(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = UnitCommandModel(options);
    if (options.prometheus) {
        PrintStatusMetrics(model, options, out);
        return;
    }
    const BusyRetry retry = BusyRetryOf(options);
    RunOnUnits(model, options, out, [&](const std::string& target) {
        const UnitStatus status = ReadUnitStatus(model, target, retry);
        UnitReport report;
        report.text = "REF " + OnOff(status.ref) + ", VIDEO " + OnOff(status.video) +
                      " (status word " + Hex32(status.status_word) + ")\n";
        report.json["ref"] = status.ref;
        report.json["video"] = status.video;
        report.json["status_word"] = Hex32(status.status_word);
        return report;
    });
}

void RunVersion(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = UnitCommandModel(options);
    const BusyRetry retry = BusyRetryOf(options);
    RunOnUnits(model, options, out, [&](const std::string& target) {
        const UnitVersion version = ReadUnitVersion(model, target, retry);
        UnitReport report;
        const std::string text = VersionText(version.major, version.minor, version.build);
        report.text = text + "\n";
        report.json["version"] = text;
        report.json["major"] = version.major;
        report.json["minor"] = version.minor;
        report.json["build"] = version.build;
        report.json["release_word"] = Hex32(version.release_word);
        return report;
    });
}

}  // namespace korvel::cli
