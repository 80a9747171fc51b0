#include "cli/korvelctl.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

#include "base/display_text.h"
#include "base/lost_output.h"
#include "cli/command_grammar.h"
#include "commands/command_error.h"
#include "commands/exit_code.h"
#include "device/library_loader.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

constexpr const char* kProgram = "korvelctl";

// One row of the grammar as the parser's option, its value bound to `options`.
void AddOption(CLI::App& app, const OptionGrammar& grammar, CommandOptions& options) {
    CLI::Option* option = std::visit(
        [&](auto field) -> CLI::Option* {
            auto& value = options.*field;
            if constexpr (std::is_same_v<std::remove_reference_t<decltype(value)>, bool>) {
                return app.add_flag(grammar.names, value, grammar.help);
            } else {
                return app.add_option(grammar.names, value, grammar.help);
            }
        },
        grammar.field);
    if (!grammar.value_name.empty()) option->type_name(grammar.value_name);
    if (grammar.required) option->required();
    if (grammar.check) option->check(grammar.check());
    if (!grammar.excludes.empty()) option->excludes(app.get_option(grammar.excludes));
}

// The parser for the whole command line, bound to `options`.
std::unique_ptr<CLI::App> MakeParser(CommandOptions& options) {
    const CommandGrammar program = ProgramGrammar();
    auto app = std::make_unique<CLI::App>(program.description, program.name);
    app->require_subcommand(1);
    app->set_version_flag("--version", program.name + " " + KORVEL_VERSION,
                          "print the program's version and exit");
    app->set_help_all_flag("--help-all", "print every command's options and exit");
    for (const OptionGrammar& option : program.options) AddOption(*app, option, options);
    app->footer(program.footer);
    for (const CommandGrammar& grammar : Commands()) {
        CLI::App* command = app->add_subcommand(grammar.name, grammar.description);
        // A command without a group is left out of --help.
        if (grammar.description.empty()) command->group("");
        for (const OptionGrammar& option : grammar.options) AddOption(*command, option, options);
        if (!grammar.footer.empty()) command->footer(grammar.footer);
    }
    return app;
}

// The parser would only say that a command is required; name the valid ones instead.
void CheckCommandName(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().starts_with("-")) return;
    std::string names;
    bool known = false;
    for (const CommandGrammar& command : Commands()) {
        if (!command.description.empty()) names += (names.empty() ? "" : ", ") + command.name;
        known = known || command.name == arguments.front();
    }
    if (!known) {
        throw CommandError(
            ExitCode::kUsage,
            "unknown command \"" + base::DisplayText(arguments.front()) + "\"; commands: " + names);
    }
}

const CommandGrammar& ChosenCommand(const CLI::App& app) {
    const std::string name = app.get_subcommands().front()->get_name();
    return *std::ranges::find(Commands(), name, &CommandGrammar::name);
}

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

// Parses the arguments into `options`: the command to run, or the exit status of a command line
// that asked for help or was refused.
std::variant<const CommandGrammar*, int> Parse(const std::vector<std::string>& arguments,
                                               CommandOptions& options, std::ostream& out,
                                               std::ostream& err) {
    const std::unique_ptr<CLI::App> app = MakeParser(options);
    std::vector<const char*> argv{kProgram};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    try {
        CheckCommandName(arguments);
        app->parse(static_cast<int>(argv.size()), argv.data());
        return &ChosenCommand(*app);
    } catch (const CLI::CallForHelp&) {
        out << app->help();
    } catch (const CLI::CallForAllHelp&) {
        out << app->help("", CLI::AppFormatMode::All);
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << "\n";
    } catch (const CLI::ParseError& e) {
        PrintError(err, std::string(e.what()) + " (see korvelctl --help)");
        return static_cast<int>(ExitCode::kUsage);
    } catch (const CommandError& e) {
        PrintError(err, std::string(e.what()) + " (see korvelctl --help)");
        return static_cast<int>(e.code());
    }
    return static_cast<int>(ExitCode::kOk);
}

int Run(const CommandGrammar& command, const CommandOptions& options, std::ostream& out,
        std::ostream& err) {
    try {
        if (command.needs_library) LoadDeviceLibraryFor(options);
        command.run(options, out);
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

int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err) {
    CommandOptions options;
    const std::variant<const CommandGrammar*, int> parsed = Parse(arguments, options, out, err);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    return Run(*std::get<const CommandGrammar*>(parsed), options, out, err);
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
