/*
 * Runs a command's callback on one unit or, with --all, on each listed unit, prints the reports
 * and then throws if something failed. A failure arrives either as a thrown CommandError or as a
 * failure code in a returned report, which may still have results to show. The path for one unit
 * lets thrown errors through, with a better explanation of a connection error where there is one.
 * The path for all units turns them into reports, so the loop goes on, and sums them up at the
 * end.
 */
#include "cli/unit_runner.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "base/display_text.h"
#include "cli/command_support.h"
#include "commands/command_error.h"
#include "commands/unit_targets.h"
#include "commands/unreachable_unit.h"
#include "device/korvel_contract.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

using Json = nlohmann::ordered_json;

// Only CommandError becomes a report; any other exception still ends the whole run. No text or
// JSON is filled in, so the failure is all such a report has to say.
UnitReport RunCatching(const std::function<UnitReport(const std::string&)>& run_unit,
                       const std::string& target) {
    try {
        return run_unit(target);
    } catch (const CommandError& e) {
        UnitReport failed;
        failed.failure_code = e.code();
        failed.failure = e.what();
        return failed;
    }
}

// Each line gets its own newline, even a last one that had none: "a\nb" becomes two full lines.
// Empty text stays empty, so a unit that failed without text adds no line.
std::string PrefixLines(const std::string& text, const std::string& prefix) {
    std::istringstream lines(text);
    std::string prefixed;
    for (std::string line; std::getline(lines, line);) prefixed += prefix + line + "\n";
    return prefixed;
}

// The ordered JSON type keeps insertion order, which puts "target" first. A null `json` has no
// items and yields an object with the target alone.
Json WithTarget(const std::string& target, const Json& json) {
    Json tagged = Json::object();
    tagged["target"] = target;
    for (const auto& [key, value] : json.items()) tagged[key] = value;
    return tagged;
}

// "Connection error." alone does not say whether the unit is missing, named wrongly or one of
// several; the rack does.
UnitReport RunNamingUnreachable(const ModelLayout& model, const CommandOptions& options,
                                const std::function<UnitReport(const std::string&)>& run_unit) {
    try {
        return run_unit(options.target);
    } catch (const CommandError& e) {
        // Only a connection error is worth another look at the rack; other failures keep their own
        // message.
        if (e.result_code() != kConnectionError) throw;
        // With no better explanation to give, the original exception is thrown on unchanged below.
        if (auto why = UnreachableUnit(model, options.target, BusyRetryOf(options))) throw *why;
        throw;
    }
}

// The report is printed before its failure is thrown, so a report that carries both still shows
// its results. In JSON the target is the one given in the options, empty if none was.
void RunOne(const ModelLayout& model, const CommandOptions& options, std::ostream& out,
            const std::function<UnitReport(const std::string&)>& run_unit) {
    const UnitReport report = RunNamingUnreachable(model, options, run_unit);
    if (options.json) {
        out << WithTarget(options.target, report.json).dump(2) << "\n";
    } else {
        out << report.text;
    }
    if (report.failure_code != ExitCode::kOk)
        throw CommandError(report.failure_code, report.failure);
}

void RunAll(const ModelLayout& model, const CommandOptions& options, std::ostream& out,
            const std::function<UnitReport(const std::string&)>& run_unit) {
    const UnitTargets listing = AllUnitTargets(model, BusyRetryOf(options));
    const std::vector<std::string>& targets = listing.ids;
    // IDs come from the units: shown safe for a terminal.
    std::vector<std::string> shown;
    for (const std::string& target : targets) shown.push_back(base::DisplayText(target));
    // Widths are display columns, not bytes. With the IDs "a" and "abc" the width is 3, so "a" is
    // followed by four spaces and "abc" by two, and the texts line up.
    std::size_t width = 0;
    for (const std::string& name : shown) width = std::max(width, base::DisplayWidth(name));

    Json reports = Json::array();
    ExitCode worst = ExitCode::kOk;
    std::size_t failures = 0;
    std::string summary;
    std::string planned;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const std::string& target = targets[i];
        const UnitReport report = RunCatching(run_unit, target);
        // JSON is collected and printed once as a single array; text goes out unit by unit.
        if (options.json) {
            Json json = WithTarget(target, report.json);
            if (report.failure_code != ExitCode::kOk) json["error"] = report.failure;
            reports.push_back(std::move(json));
        } else {
            out << PrefixLines(
                report.text, shown[i] + std::string(width - base::DisplayWidth(shown[i]) + 2, ' '));
        }
        if (report.failure_code == ExitCode::kOk) continue;
        // A planned change also carries a failure code and so takes part in `worst`, but it has
        // its own list and is left out of the failure count.
        worst = MoreUrgent(worst, report.failure_code);
        std::string& list = report.planned_change ? planned : summary;
        list += (list.empty() ? "" : "; ") + shown[i] + ": " + report.failure;
        if (!report.planned_change) ++failures;
    }
    // A unit whose ID could not be read is not run, but it is counted as the failure it is.
    for (const UnlistedUnit& unit : listing.unlisted) {
        if (options.json) {
            // The null target marks a unit without a known ID; its index stands in for it.
            reports.push_back(Json{{"target", nullptr},
                                   {"index", unit.index},
                                   {"error", UnitTargets::FailureText(unit)}});
        }
        ++failures;
        worst = MoreUrgent(worst, unit.code);
        summary += (summary.empty() ? "" : "; ") + UnitTargets::FailureText(unit);
    }
    if (options.json) out << reports.dump(2) << "\n";
    // Changes a dry run found come after the failures, never counted among them.
    if (failures > 0) {
        // The total covers unlisted units too: three listed units with one failure and one planned
        // change, plus one unlisted unit, give "2 of 4 units failed", with the planned change at
        // the end.
        throw CommandError(worst, std::to_string(failures) + " of " +
                                      std::to_string(targets.size() + listing.unlisted.size()) +
                                      " units failed: " + summary +
                                      (planned.empty() ? "" : "; " + planned));
    }
    // Reached only without failures, so `worst` comes from the planned changes alone.
    if (!planned.empty()) throw CommandError(worst, planned);
}

}  // namespace

// `run_unit` may get an empty target when --all is not given, since options.target is passed on as
// it is.
void RunOnUnits(const ModelLayout& model, const CommandOptions& options, std::ostream& out,
                const std::function<UnitReport(const std::string& target)>& run_unit) {
    if (options.all) {
        RunAll(model, options, out, run_unit);
    } else {
        RunOne(model, options, out, run_unit);
    }
}

}  // namespace korvel::cli
