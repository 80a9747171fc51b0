#include "cli/korvelctl.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "base/display_text.h"
#include "base/lost_output.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "commands/command_error.h"
#include "commands/exit_code.h"
#include "device/busy_retry.h"
#include "device/command_texts.h"
#include "device/korvel_contract.h"
#include "device/library_loader.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

constexpr const char* kProgram = "korvelctl";

// Builds the command line; `run` is set to the chosen command.
class CommandLine {
  public:
    CommandLine()
        : app_(
              "Korvel converters' device commands for scripts: settings by field name, "
              "profiles, every attached unit at once.",
              kProgram) {
        app_.require_subcommand(1);
        app_.set_version_flag("--version", std::string(kProgram) + " " + KORVEL_VERSION,
                              "print the program's version and exit");
        app_.set_help_all_flag("--help-all", "print every command's options and exit");
        app_.add_option("--library", options_.library_path,
                        "load the device library from FILE (before the command; default: "
                        "KORVEL_LIBRARY, else the one installed with korvelctl)")
            ->type_name("FILE");
        app_.footer(
            "Run 'korvelctl COMMAND --help' for a command's options.\n"
            "Errors go to stderr as one line; nothing goes to stderr on success.\n\n" +
            ExitStatusHelp());
        AddRead();
        AddApply();
        AddDiff();
        AddInfo("status", "Print the unit's REF and VIDEO status bits.", RunStatus);
        AddInfo("version", "Print the unit's firmware version as major.minor.build.", RunVersion);
        AddSetId();
        AddGetId();
        AddFields();
        AddStatusMetrics();
        AddWatch();
        AddLibrary();
        AddComplete();
    }

    CLI::App& app() { return app_; }

    // The parser would only say that a command is required; name the valid ones instead.
    void CheckCommandName(const std::vector<std::string>& arguments) {
        if (arguments.empty() || arguments.front().starts_with("-")) return;
        std::string names;
        bool known = false;
        for (const CLI::App* command : app_.get_subcommands([](CLI::App*) { return true; })) {
            // A command without a group is hidden.
            if (!command->get_group().empty()) {
                names += (names.empty() ? "" : ", ") + command->get_name();
            }
            known = known || command->get_name() == arguments.front();
        }
        if (!known) {
            throw CommandError(ExitCode::kUsage, "unknown command \"" +
                                                     base::DisplayText(arguments.front()) +
                                                     "\"; commands: " + names);
        }
    }
    void Run(std::ostream& out) const { run_(options_, out); }
    bool NeedsDevice() const { return needs_device_; }
    const CommandOptions& options() const { return options_; }

  private:
    using Runner = std::function<void(const CommandOptions&, std::ostream&)>;

    CLI::App* AddCommand(const std::string& name, const std::string& description, Runner runner) {
        CLI::App* command = app_.add_subcommand(name, description);
        command->callback([this, runner, name] {
            run_ = runner;
            needs_device_ = name != "fields";
        });
        command->add_option("-m,--model", options_.model, ModelNamesInWords())->required();
        return command;
    }

    void AddUnitOptions(CLI::App* command, bool all) {
        command->add_option("-t,--target", options_.target,
                            "the unit with this target ID; empty or absent: the single attached "
                            "unit");
        if (all) {
            command->add_flag("-a,--all", options_.all,
                              "every attached unit of the model, by its target ID");
        }
    }

    void AddPreset(CLI::App* command) {
        command->add_option("-p,--preset", options_.preset, "Rimo's preset 1, 2 or 3 (default 1)")
            ->check(CLI::Range(1, kRimoPresetCount));
    }

    void AddRetry(CLI::App* command) {
        command->add_option("--retry", options_.retry, RetryHelp())
            ->type_name("N")
            ->check(RetryCount());
    }

    // The schedule as BusyRetryDelay keeps it.
    static std::string RetryHelp() {
        const auto pause = [](std::chrono::milliseconds ms) {
            return ms.count() % 1000 == 0 ? std::to_string(ms.count() / 1000) + " s"
                                          : std::to_string(ms.count()) + " ms";
        };
        return "make a library call that answers \"" + *ResultMessageText(kBusy) +
               "\" up to N times more, pausing " + pause(kFirstBusyPause) +
               ", then twice as long each time, at most " + pause(kLongestBusyPause) +
               " (default 0)";
    }

    // A clear line for a bad count instead of the parser's conversion message.
    static CLI::Validator RetryCount() {
        return CLI::Validator(
            [](std::string& text) -> std::string {
                const bool digits = !text.empty() && text.size() <= 3 &&
                                    text.find_first_not_of("0123456789") == std::string::npos;
                if (digits && std::stoi(text) <= kMostRetries) return "";
                return "'" + base::DisplayText(text) +
                       "' is no retry count; give a whole number from 0 to " +
                       std::to_string(kMostRetries);
            },
            "");
    }

    void AddJson(CLI::App* command) {
        command->add_flag("--json", options_.json, "print JSON for machines");
    }

    void AddRead() {
        CLI::App* read = AddCommand(
            "read",
            "Print every field of the unit's settings by name, value and choice text, with "
            "the raw words in hex.",
            RunRead);
        AddUnitOptions(read, true);
        AddPreset(read);
        AddJson(read);
        AddRetry(read);
        read->add_option("-s,--save", options_.save_path,
                         "also write the settings to FILE as a profile");
        read->footer("Example: korvelctl read --model rimo --preset 2 --save studio.json");
    }

    void AddApply() {
        CLI::App* apply = AddCommand(
            "apply",
            "Change the named fields: reads the unit, sets the fields given, leaves the others as "
            "they are, and applies.",
            RunApply);
        apply->add_option("assignments", options_.assignments,
                          "Field=Value: a choice text (any case), a choice index, or a number");
        AddUnitOptions(apply, true);
        AddPreset(apply);
        apply->add_option("-f,--from", options_.from_path,
                          "a profile written by read --save (its preset unless --preset)");
        apply->add_flag("-d,--defaults", options_.defaults, "every field at its first choice");
        apply->add_flag("--verify", options_.verify,
                        "read the words back and fail, naming the fields, if the unit did not "
                        "keep them");
        AddJson(apply);
        AddRetry(apply);
        AddApplySafety(apply);
        apply->footer(
            "Field=Value arguments apply on top of --from or --defaults.\n"
            "Example: korvelctl apply --model selk Reference=Internal AudioChannel=3/4ch\n"
            "Example: korvelctl apply --model tarn --all --from desk.json --dry-run");
    }

    void AddApplySafety(CLI::App* apply) {
        CLI::Option* dry_run = apply->add_flag(
            "--dry-run", options_.dry_run,
            "read every unit and show, as diff does, each field the apply would change; write "
            "nothing (exit status 4 when something would change)");
        apply
            ->add_flag("--rollback", options_.rollback,
                       "implies --verify; when the write, the Apply or the read-back fails on a "
                       "unit, write back and apply the words it had, and report each unit as "
                       "applied, rolled back or ROLLBACK FAILED (exit status 9)")
            ->excludes(dry_run);
    }

    void AddDiff() {
        CLI::App* diff = AddCommand(
            "diff", "Show field by field how the unit differs from a profile (exit status 4).",
            RunDiff);
        AddUnitOptions(diff, true);
        AddPreset(diff);
        AddJson(diff);
        AddRetry(diff);
        diff->add_option("-f,--from", options_.from_path, "the profile")->required();
    }

    void AddInfo(const std::string& name, const std::string& description, Runner runner) {
        CLI::App* command = AddCommand(name, description, std::move(runner));
        AddUnitOptions(command, true);
        AddJson(command);
        AddRetry(command);
    }

    void AddSetId() {
        CLI::App* set_id = AddCommand(
            "set-id",
            "Write a target ID (at most 8 bytes) into the model's single attached unit. Refuses "
            "when several units are attached; asks nothing.",
            RunSetId);
        set_id->add_option("id", options_.new_id, "the new target ID")->required();
        AddRetry(set_id);
    }

    void AddGetId() {
        CLI::App* get_id = AddCommand(
            "get-id",
            "List the target IDs of every attached unit of the model, in device-index order.",
            RunGetId);
        AddJson(get_id);
        AddRetry(get_id);
    }

    void AddFields() {
        CLI::App* fields = AddCommand(
            "fields", "List every field of a model with its bits and choices.", RunFields);
        AddJson(fields);
        // Plain word lists for shell completion and scripts.
        CLI::Option* names = fields->add_flag("--names", options_.names_only,
                                              "print only the field names, one a line");
        fields
            ->add_option("--choices", options_.choices_of,
                         "print only the texts FIELD's value may take, one a line")
            ->excludes(names);
    }

    void AddStatusMetrics() {
        app_.get_subcommand("status")->add_flag(
            "--prometheus", options_.prometheus,
            "print metrics in Prometheus' text format (node-exporter's textfile collector): "
            "korvel_ref_locked, korvel_video_present, korvel_unit_up; a failed read is "
            "korvel_unit_up 0, not a failure");
    }

    void AddWatch() {
        CLI::App* watch = AddCommand(
            "watch",
            "Print the unit's REF and VIDEO status at start and on every change, until stopped "
            "(Ctrl+C) or --until, --count or --timeout ends it.",
            RunWatch);
        AddUnitOptions(watch, true);
        AddRetry(watch);
        watch->add_flag("--json", options_.json, "print each change as a JSON object on one line");
        watch
            ->add_option("-i,--interval", options_.interval,
                         "seconds between reads, at least 0.1 (default 1)")
            ->type_name("SECONDS");
        watch
            ->add_option("--until", options_.until,
                         "end with status 0 once it holds: ref, video or both (lit on every "
                         "unit), or lost (REF or VIDEO off on some unit)")
            ->type_name("CONDITION");
        watch
            ->add_option("--timeout", options_.timeout,
                         "end after this long; with --until not yet held, status 8")
            ->type_name("SECONDS");
        watch
            ->add_option("--count", options_.count,
                         "end after N reads of every unit; with --until not yet held, status 8")
            ->type_name("N");
        watch
            ->add_option("--prometheus-file", options_.prometheus_file,
                         "also keep the metrics of status --prometheus in FILE, replaced "
                         "atomically on every change")
            ->type_name("FILE");
        watch->footer(
            "A line: the time (UTC), the target ID ('-' for the single unit addressed without "
            "one), then REF on/off, VIDEO on/off, or the message of a failed read. A unit that "
            "goes away reads as that error until it is back.\n"
            "Ctrl+C or SIGTERM ends the watch with status 0. Without --until, --count and "
            "--timeout simply end it with status 0; without them, --until waits as long as it "
            "takes.\n"
            "Example: korvelctl watch --model tarn --all --until both --timeout 60");
    }

    void AddLibrary() {
        CLI::App* library = app_.add_subcommand(
            "library",
            "Show the device library in use: its file, width, version, calling convention, the "
            "twelve functions and how many units each model reports.");
        library->callback([this] {
            run_ = RunLibrary;
            needs_device_ = true;
        });
        AddJson(library);
        library->footer(
            "The library is looked for in this order: --library FILE, the file KORVEL_LIBRARY "
            "names, then beside korvelctl where it was installed. On 32-bit x86 "
            "KORVEL_LIBRARY_CALLS=cdecl or stdcall sets the calling convention instead of the "
            "probe.");
    }

    // The completion script's questions; hidden, as no user asks them.
    void AddComplete() {
        CLI::App* complete = app_.add_subcommand("__complete", "")->group("");
        complete->callback([this] {
            run_ = RunComplete;
            needs_device_ = false;
        });
        complete->add_option("what", options_.completing, "models or presets")->required();
    }

    CLI::App app_;
    CommandOptions options_;
    Runner run_;
    bool needs_device_ = false;
};

// Loads the device library before the first call, unless this process already has one (a test's
// fake) and none was named.
void LoadDeviceLibraryFor(const CommandOptions& options) {
    if (LibraryTableInstalled() && !options.library_path) return;
    const LibraryLoad load = LoadDeviceLibrary(
        {kProgram, options.library_path, "--library FILE or KORVEL_LIBRARY=FILE"});
    if (!load.library) throw CommandError(ExitCode::kLibrary, load.diagnosis);
}

// Messages may carry texts from files, arguments or a unit: one line, nothing a terminal would
// act on, whatever they hold.
void PrintError(std::ostream& err, const std::string& message) {
    err << kProgram << ": " << base::MessageLine(message) << "\n";
}

int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err) {
    CommandLine command_line;
    std::vector<const char*> argv{kProgram};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    try {
        command_line.CheckCommandName(arguments);
        command_line.app().parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
        out << command_line.app().help();
        return static_cast<int>(ExitCode::kOk);
    } catch (const CLI::CallForAllHelp&) {
        out << command_line.app().help("", CLI::AppFormatMode::All);
        return static_cast<int>(ExitCode::kOk);
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << "\n";
        return static_cast<int>(ExitCode::kOk);
    } catch (const CLI::ParseError& e) {
        PrintError(err, std::string(e.what()) + " (see korvelctl --help)");
        return static_cast<int>(ExitCode::kUsage);
    } catch (const CommandError& e) {
        PrintError(err, std::string(e.what()) + " (see korvelctl --help)");
        return static_cast<int>(e.code());
    }
    try {
        if (command_line.NeedsDevice()) LoadDeviceLibraryFor(command_line.options());
        command_line.Run(out);
        return static_cast<int>(ExitCode::kOk);
    } catch (const CommandError& e) {
        out.flush();
        PrintError(err, e.what());
        return static_cast<int>(e.code());
    } catch (const std::exception& e) {
        out.flush();
        PrintError(err, std::string("internal error: ") + e.what());
        return static_cast<int>(ExitCode::kInternal);
    }
}

}  // namespace

int RunKorvelctl(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const int status = RunCommandLine(arguments, out, err);
    const std::optional<std::string> lost = base::LostOutput(out);
    // A failed command already said why; lost output is the failure only of a success.
    if (!lost || status != static_cast<int>(ExitCode::kOk)) return status;
    PrintError(err, *lost);
    return static_cast<int>(ExitCode::kOutput);
}

}  // namespace korvel::cli
