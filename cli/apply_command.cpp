// apply: reads the unit, sets the fields named (by Field=Value, a profile or the defaults) and
// applies; with --dry-run shows what it would change, with --rollback undoes a failed apply.
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/unit_runner.h"
#include "commands/apply_dry_run.h"
#include "commands/apply_plan.h"
#include "commands/apply_rollback.h"
#include "commands/command_error.h"
#include "commands/device_calls.h"
#include "commands/field_assignments.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

// What the unit should hold: --defaults or the profile, then the Field=Value arguments.
FieldValues WantedValues(const ModelLayout& model, const CommandOptions& options,
                         const std::optional<Profile>& profile) {
    // The three bases are tried in order, and RunApply has already refused --defaults together
    // with --from, so at most one of the first two can apply. With neither, the set starts with no
    // field named.
    FieldValues wanted = options.defaults ? FieldValues::Defaults(model)
                         : profile        ? profile->fields
                                          : FieldValues(model);
    // The arguments go on after the base, so a field typed on the command line wins over the same
    // field in the profile or the defaults.
    wanted.Overlay(ParseAssignments(model, options.assignments));
    // Tested only after the overlay, because arguments alone are enough to apply. RunApply calls
    // this before RunOnUnits, so the error comes before a unit is touched.
    if (wanted.IsEmpty()) {
        throw CommandError(ExitCode::kUsage,
                           "nothing to apply; give Field=Value, --from FILE or --defaults");
    }
    return wanted;
}

// Like Read, change and Apply in the desktop program: the fields not named keep the unit's
// values and the words are rebuilt whole from them.
UnitReport ApplyToUnit(const ApplyPlan& plan, const std::string& target, bool verify) {
    // A copy, because the plan is shared by every unit of an --all run: values filled in from one
    // unit must not carry over to the next.
    FieldValues values = plan.wanted;
    // When the plan already names every field there is nothing to keep from the unit, so the read
    // is skipped.
    if (!values.IsComplete()) {
        values = FieldValues::Decode(
            plan.model(), ReadUnitSettings(plan.model(), target, plan.setting_index, plan.retry));
        // The unit's values come first and the wanted ones on top. The other way round, the old
        // values would replace the requested ones and the apply would change nothing.
        values.Overlay(plan.wanted);
    }
    const UnitWords words = values.Encode();
    WriteUnitSettings(plan.model(), target, plan.setting_index, words, plan.retry);

    UnitReport report;
    report.json["result"] = "applied";
    if (verify) {
        const UnitWords read_back =
            ReadUnitSettings(plan.model(), target, plan.setting_index, plan.retry);
        // The comparison is on whole words, so a field the user did not name also counts if it
        // came back different. A mismatch goes into the report instead of being thrown, and
        // nothing is written back here; that is left to --rollback.
        if (!read_back.SameWords(words)) {
            report.json["result"] = "not kept";
            report.failure_code = ExitCode::kMismatch;
            report.failure = NotKeptText(values, words, read_back);
        }
    }
    return report;
}

// Every check, and the reading of the profile, comes before RunOnUnits, so a mistake on the
// command line ends the run before the first unit is changed. Keep new checks above that call.
void RunApply(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = UnitCommandModel(options);
    if (options.defaults && !options.from_path.empty()) {
        throw CommandError(ExitCode::kUsage, "give --defaults or --from, not both");
    }
    // This pair is refused here, while --dry-run with --rollback is refused by the `excludes` of
    // the --rollback row in ApplyCommand.
    if (options.dry_run && options.verify) {
        throw CommandError(ExitCode::kUsage,
                           "--dry-run writes nothing to verify; not with --verify");
    }
    // Stays unset without --from. It is used twice below, for its fields and for its preset, so it
    // has to be loaded before either is worked out.
    std::optional<Profile> profile;
    if (!options.from_path.empty()) profile = LoadProfile(options.from_path, model);
    const FieldValues wanted = WantedValues(model, options, profile);
    // --preset outranks the profile's preset: with a Rimo profile saved from preset 3 and --preset
    // 2, the profile's fields go to preset 2.
    const std::optional<int32_t> preset =
        ChoosePreset(model, options, profile ? profile->preset : std::nullopt);
    const ApplyPlan plan{wanted, SettingIndexOf(model, preset), BusyRetryOf(options)};

    // The lambda holds the plan and the options by reference, so it must not outlive this call.
    // --rollback is tested before the plain apply, which is why --verify given with it needs no
    // passing on: --rollback implies it.
    RunOnUnits(model, options, out, [&](const std::string& target) {
        if (options.dry_run) return DryRunApply(plan, target);
        if (options.rollback) return ApplyWithRollback(plan, target);
        return ApplyToUnit(plan, target, options.verify);
    });
}

}  // namespace

CommandGrammar ApplyCommand() {
    return {
        .name = "apply",
        .description =
            "change the named fields: reads the unit, sets the fields given, leaves "
            "the others as they are, and applies",
        .options =
            {ModelOption(),
             {.names = "assignments",
              .field = &CommandOptions::assignments,
              .help = "a field and its value: a choice text (any case), a choice index, or a "
                      "number",
              .value_name = "FIELD=VALUE"},
             TargetOption(),
             AllOption(),
             PresetOption(),
             {.names = "-f,--from",
              .field = &CommandOptions::from_path,
              .help = "take the fields from the profile in FILE, as read --save writes it (and "
                      "its preset unless --preset); - reads standard input",
              .value_name = "FILE"},
             {.names = "-d,--defaults",
              .field = &CommandOptions::defaults,
              .help = "every field at its first choice"},
             {.names = "--verify",
              .field = &CommandOptions::verify,
              .help = "read the words back and fail, naming the fields, if the unit did not keep "
                      "them"},
             JsonOption(),
             RetryOption(),
             {.names = "--dry-run",
              .field = &CommandOptions::dry_run,
              .help = "read every unit and show, as diff does, each field the apply would change; "
                      "write nothing (exit status " +
                      ExitStatusNumber(ExitCode::kMismatch) + " when something would change)"},
             {.names = "--rollback",
              .field = &CommandOptions::rollback,
              .help = "implies --verify; when the write, the Apply or the read-back fails on a "
                      "unit, write back and apply the words it had, and report each unit as "
                      "applied, rolled back or ROLLBACK FAILED (exit status " +
                      ExitStatusNumber(ExitCode::kRollbackFailed) + "); not with --dry-run",
              .excludes = "--dry-run"}},
        .footer =
            "FIELD=VALUE arguments apply on top of --from or --defaults.\n"
            "Example: korvelctl apply --model selk Input=HDMI AudioChannel=3/4ch\n"
            "Example: korvelctl apply --model tarn --all --from desk.json --dry-run",
        .run = RunApply,
    };
}

}  // namespace korvel::cli
