// korvel-sim: shapes the simulated bench that libKorvelAPI serves.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/display_text.h"
#include "base/exit_code.h"
#include "base/file_name_value.h"
#include "base/help_formatter.h"
#include "base/help_width.h"
#include "base/lost_output.h"
#include "base/platform.h"
#include "base/usage_message.h"
#include "base/utf8_path.h"
#include "device/korvel_contract.h"
#include "sim/bench_location.h"
#include "sim/bench_store.h"
#include "sim/sim_commands.h"
#include "sim/tool_exit_status.h"

namespace {

using korvel::base::ExitCode;

void AddUnitArgument(CLI::App& command, std::string& unit) {
    command
        .add_option("UNIT", unit,
                    "its number in `list`, MODEL:INDEX (e.g. selk:0), or its target ID (id:ID "
                    "when the ID looks like one of the others)")
        ->type_name("UNIT")
        ->required();
}

void AddUnitOptions(CLI::App& command, korvel::sim::UnitChanges::Options& options) {
    command.add_option("--id", options.id, "the target ID, at most 8 bytes, no control characters")
        ->type_name("ID");
    command.add_option("--firmware", options.firmware, "the firmware version, each part 0..255")
        ->type_name("X.Y.Z");
    command
        .add_option("--status", options.status,
                    "the status word (bit 0 REF, bit 1 VIDEO), e.g. 0x3")
        ->type_name("WORD");
    command.add_option("--preset", options.preset, "the preset N in use (rimo only)")
        ->type_name("N");
    command
        .add_option("--word", options.words,
                    "a settings word in effect: WORD at setting INDEX, e.g. 2=0x1234; once for "
                    "each word")
        ->type_name("INDEX=WORD")
        ->allow_extra_args(false);
}

// The parser would take a mistyped command for an argument it does not expect: name the
// commands instead, with the nearest.
std::optional<std::string> UnknownCommand(const CLI::App& app,
                                          const std::vector<std::string>& arguments) {
    std::size_t i = 0;
    while (i < arguments.size() && arguments[i].starts_with("-")) {
        // help, version, or an option the parser names
        if (arguments[i] != "--bench") return std::nullopt;
        i += 2;
    }
    if (i >= arguments.size()) return std::nullopt;
    std::vector<std::string> names;
    for (const CLI::App* command : app.get_subcommands({})) {
        if (command->get_name() == arguments[i]) return std::nullopt;
        names.push_back(command->get_name());
    }
    return korvel::base::UnknownCommand(arguments[i], names) + korvel::base::SeeHelp("korvel-sim");
}

int Run(std::vector<std::string> arguments) {
    CLI::App app{"Shapes the simulated Korvel bench: the virtual units libKorvelAPI serves.",
                 "korvel-sim"};
    app.require_subcommand(1);
    app.fallthrough();
    app.set_version_flag("--version", std::string("korvel-sim ") + KORVEL_VERSION,
                         "print the program's version and exit");
    app.set_help_all_flag("--help-all", "print every command's options and exit");
    app.footer(korvel::base::ExitStatusHelp(korvel::sim::kToolExitCodes) +
               "These are korvelctl's statuses, which korvelctl --help lists in full.");
    std::string bench_path;
    bool json = false;
    app.add_option("--bench", bench_path,
                   "the bench file (default: " + korvel::sim::DefaultBenchText() + ")")
        ->type_name("FILE")
        ->check(korvel::base::FileNameValue());

    std::string unit;
    std::string model;
    std::string latency;
    std::vector<std::string> kinds;
    bool clear = false;
    bool force = false;
    korvel::sim::UnitChanges::Options options;
    std::function<void(const korvel::sim::BenchStore&, std::ostream&)> run;

    auto* list = app.add_subcommand("list", "list the units in bench order");
    auto* show = app.add_subcommand("show", "show one unit in full");
    AddUnitArgument(*show, unit);
    auto* add = app.add_subcommand("add", "attach a new unit at the end of the bench");
    add->add_option("MODEL", model, korvel::ModelNamesInWords())->type_name("MODEL")->required();
    AddUnitOptions(*add, options);
    auto* remove = app.add_subcommand("remove", "detach a unit");
    AddUnitArgument(*remove, unit);
    auto* set = app.add_subcommand("set", "change a unit's fields");
    AddUnitArgument(*set, unit);
    AddUnitOptions(*set, options);
    auto* fault = app.add_subcommand("fault", "inject faults into a unit, or clear them");
    AddUnitArgument(*fault, unit);
    fault
        ->add_option("KIND", kinds,
                     "busy, busy:K (busy for the next K calls, then gone), wrong-mode, "
                     "unopenable, drop-writes, FUNCTION[:INDEX]=CODE (e.g. ReadSettingEx:3=3); "
                     "none clears them all")
        ->type_name("KIND")
        ->required();
    auto* delay = app.add_subcommand("latency", "make every call on a unit take MS milliseconds");
    AddUnitArgument(*delay, unit);
    delay->add_option("MS", latency, "the milliseconds, 0..60000")->type_name("MS")->required();
    auto* log = app.add_subcommand("log", "show the last library calls on the bench");
    log->add_flag("--clear", clear, "empty the call log");
    auto* reset = app.add_subcommand("reset", "back to the default bench: one unit of each model");
    reset->add_flag("--force", force, "replace even a damaged bench file");

    for (CLI::App* command : {list, show, add, remove, set, fault, delay, log, reset}) {
        command->add_flag("--json", json, "print JSON for machines");
    }
    korvel::base::UseProjectHelp(app, korvel::base::HelpWidth());

    using korvel::sim::BenchStore;
    using Out = std::ostream;
    list->callback([&] { run = [&](const BenchStore& s, Out& out) { ListUnits(s, json, out); }; });
    show->callback(
        [&] { run = [&](const BenchStore& s, Out& out) { ShowUnit(s, unit, json, out); }; });
    add->callback([&] {
        run = [&](const BenchStore& s, Out& out) { AddUnit(s, model, options, json, out); };
    });
    remove->callback(
        [&] { run = [&](const BenchStore& s, Out& out) { RemoveUnit(s, unit, json, out); }; });
    set->callback([&] {
        run = [&](const BenchStore& s, Out& out) { SetUnit(s, unit, options, json, out); };
    });
    fault->callback([&] {
        run = [&](const BenchStore& s, Out& out) { SetFaults(s, unit, kinds, json, out); };
    });
    delay->callback([&] {
        run = [&](const BenchStore& s, Out& out) { SetLatency(s, unit, latency, json, out); };
    });
    log->callback(
        [&] { run = [&](const BenchStore& s, Out& out) { ShowLog(s, clear, json, out); }; });
    reset->callback(
        [&] { run = [&](const BenchStore& s, Out& out) { ResetBench(s, force, json, out); }; });

    try {
        arguments.erase(arguments.begin());
        if (const std::optional<std::string> unknown = UnknownCommand(app, arguments)) {
            std::cerr << "korvel-sim: " << korvel::base::MessageLine(*unknown) << "\n";
            return static_cast<int>(ExitCode::kUsage);
        }
        // CLI11 takes a vector last argument first.
        std::reverse(arguments.begin(), arguments.end());
        app.parse(arguments);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "korvel-sim: " << korvel::base::MessageLine(korvel::base::UsageMessage(e, app))
                  << "\n";
        return static_cast<int>(ExitCode::kUsage);
    }

    try {
        BenchStore store(bench_path.empty() ? korvel::sim::DefaultBenchPath()
                                            : korvel::base::PathFromUtf8(bench_path));
        // Printed only once complete, so a failure leaves no half report on stdout.
        std::ostringstream report;
        run(store, report);
        std::cout << report.str();
    } catch (const std::exception& e) {
        // ToolError and the bench's errors carry the one line the user needs.
        const ExitCode code = korvel::sim::ExitCodeOf(e);
        const std::string prefix = code == ExitCode::kInternal ? "internal error: " : "";
        std::cerr << "korvel-sim: " << korvel::base::MessageLine(prefix + e.what()) << "\n";
        return static_cast<int>(code);
    }
    return static_cast<int>(ExitCode::kOk);
}

}  // namespace

int main(int argc, char** argv) {
    korvel::base::BufferRedirectedOutput();
    const int status = Run(korvel::base::Utf8Arguments(argc, argv));
    const std::optional<std::string> lost = korvel::base::LostOutput(std::cout);
    // A failed command already said why; lost output is the failure only of a success.
    if (!lost || status != static_cast<int>(ExitCode::kOk)) return status;
    std::cerr << "korvel-sim: " << *lost << "\n";
    return static_cast<int>(ExitCode::kOutput);
}
