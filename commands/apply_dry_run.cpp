/*
 * Works out what an apply would change without writing anything. The wanted fields are laid over
 * those decoded from the unit's current words, and the result is compared with the unit first by
 * field, then by whole words.
 */
#include "commands/apply_dry_run.h"

#include "commands/device_calls.h"
#include "commands/difference_report.h"

namespace korvel::commands {

UnitReport DryRunApply(const ApplyPlan& plan, const std::string& target) {
    return DryRunApply(plan,
                       ReadUnitSettings(plan.model(), target, plan.setting_index, plan.retry));
}

UnitReport DryRunApply(const ApplyPlan& plan, const UnitWords& current) {
    const FieldValues unit = FieldValues::Decode(plan.model(), current);
    // Starting from the unit's own values keeps each field that the plan doesn't name as it is.
    FieldValues values = unit;
    values.Overlay(plan.wanted);
    UnitReport report = DifferenceReport(values, unit, {"apply", "the apply would change"});
    // Rebuilding the words also clears bits that belong to no field: that is a change too.
    const UnitWords words = values.Encode();
    // Runs only when the field comparison reported no failure, so a field difference keeps its own
    // report.
    if (report.failure_code == ExitCode::kOk && !words.SameWords(current)) {
        report.text = "words  unit " + WordsText(plan.model(), current) + ", apply " +
                      WordsText(plan.model(), words) + " (bits outside every field)\n";
        report.json["words"] = {{"unit", WordsText(plan.model(), current)},
                                {"apply", WordsText(plan.model(), words)}};
        report.failure_code = ExitCode::kMismatch;
        report.failure = "the apply would change bits outside every field";
    }
    report.planned_change = report.failure_code == ExitCode::kMismatch;
    return report;
}

}  // namespace korvel::commands
