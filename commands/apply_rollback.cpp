#include "commands/apply_rollback.h"

#include <optional>

#include "commands/command_error.h"
#include "commands/device_calls.h"

namespace korvel::commands {

namespace {

struct Failure {
    ExitCode code;
    std::string why;
};

std::optional<Failure> TryApply(const ApplyPlan& plan, const std::string& target,
                                const FieldValues& values, const UnitWords& words) {
    try {
        WriteUnitSettings(plan.model(), target, plan.setting_index, words, plan.retry);
    } catch (const CommandError& e) {
        return Failure{e.code(), std::string("the apply failed: ") + e.what()};
    }
    UnitWords read_back;
    try {
        read_back = ReadUnitSettings(plan.model(), target, plan.setting_index, plan.retry);
    } catch (const CommandError& e) {
        return Failure{e.code(), std::string("the read-back failed: ") + e.what()};
    }
    if (read_back.SameWords(words)) return std::nullopt;
    return Failure{ExitCode::kMismatch, NotKeptText(values, words, read_back)};
}

// Writes `kept` back and reads the unit again. What the unit reads decides: a write-back the
// library refused still counts as done when the unit reads its old words.
struct Restoring {
    bool restored = false;
    std::string refused;  // what the write-back answered, when it failed
    std::string why;      // why the unit does not hold its old words
};

Restoring Restore(const ApplyPlan& plan, const std::string& target, const UnitWords& kept) {
    Restoring restoring;
    try {
        WriteUnitSettings(plan.model(), target, plan.setting_index, kept, plan.retry);
    } catch (const CommandError& e) {
        restoring.refused = e.what();
    }
    const std::string refused =
        restoring.refused.empty() ? "" : "writing them back answered: " + restoring.refused + "; ";
    try {
        const UnitWords now =
            ReadUnitSettings(plan.model(), target, plan.setting_index, plan.retry);
        restoring.restored = now.SameWords(kept);
        restoring.why = refused + "the unit reads " + WordsText(plan.model(), now);
    } catch (const CommandError& e) {
        restoring.why = refused + "reading the unit again failed: " + e.what();
    }
    return restoring;
}

UnitReport Outcome(const std::string& result, const std::string& why, const UnitWords& kept,
                   const ApplyPlan& plan) {
    UnitReport report;
    report.text = why.empty() ? result + "\n" : result + ": " + why + "\n";
    report.json["result"] = result;
    if (!why.empty()) report.json["reason"] = why;
    report.json["old_words"] = WordsText(plan.model(), kept);
    return report;
}

}  // namespace

UnitReport ApplyWithRollback(const ApplyPlan& plan, const std::string& target) {
    // The unit's words before anything is written; when this read fails nothing was touched.
    return ApplyWithRollback(
        plan, target, ReadUnitSettings(plan.model(), target, plan.setting_index, plan.retry));
}

UnitReport ApplyWithRollback(const ApplyPlan& plan, const std::string& target,
                             const UnitWords& kept) {
    FieldValues values = FieldValues::Decode(plan.model(), kept);
    values.Overlay(plan.wanted);
    const UnitWords words = values.Encode();

    const std::optional<Failure> failure = TryApply(plan, target, values, words);
    if (!failure) return Outcome("applied", "", kept, plan);

    const Restoring restoring = Restore(plan, target, kept);
    if (restoring.restored) {
        std::string why = failure->why;
        if (!restoring.refused.empty()) {
            why += " (writing the old words back answered: " + restoring.refused +
                   ", yet the unit reads them)";
        }
        UnitReport report = Outcome("rolled back", why, kept, plan);
        report.failure_code = failure->code;
        report.failure = "rolled back: " + why;
        return report;
    }
    // The words it had go into the line, so that someone can put them back by hand.
    const std::string why = failure->why + "; then the old words " + WordsText(plan.model(), kept) +
                            " could not be restored: " + restoring.why;
    UnitReport report = Outcome("ROLLBACK FAILED", why, kept, plan);
    report.failure_code = ExitCode::kRollbackFailed;
    report.failure = "ROLLBACK FAILED: " + why;
    return report;
}

}  // namespace korvel::commands
