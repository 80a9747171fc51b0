#include "cli/korvelctl.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/display_text.h"
#include "base/file_name_value.h"
#include "base/help_formatter.h"
#include "base/help_width.h"
#include "base/lost_output.h"
#include "base/nearest_word.h"
#include "base/usage_message.h"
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
    if (grammar.value_name == "FILE") option->check(base::FileNameValue());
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
    for (const CommandGrammar& grammar : Commands()) {
        CLI::App* command = app->add_subcommand(grammar.name, grammar.description);
        // A command without a group is left out of --help.
        if (grammar.description.empty()) command->group("");
        for (const OptionGrammar& option : grammar.options) AddOption(*command, option, options);
        command->footer(grammar.footer);
    }
    app->footer(program.footer);
    base::UseProjectHelp(*app, base::HelpWidth());
    return app;
}

// `path` names the help that says what is right: "korvelctl", "korvelctl read".
[[noreturn]] void ThrowUsage(const std::string& message, const std::string& path = kProgram) {
    throw CommandError(ExitCode::kUsage, message + base::SeeHelp(path));
}

// Every name of the option rows ("-t", "--target"), with whether it takes a value.
struct OptionName {
    std::string name;
    bool takes_value;
};

std::vector<OptionName> OptionNames(const std::vector<OptionGrammar>& options) {
    std::vector<OptionName> names{{"-h", false}, {"--help", false}};
    for (const OptionGrammar& option : options) {
        std::string_view rest = option.names;
        while (!rest.empty()) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            const std::string_view name = rest.substr(0, comma);
            if (name.starts_with("-")) names.push_back({std::string(name), option.TakesValue()});
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
    }
    return names;
}

std::vector<std::string> LongNames(const std::vector<OptionName>& names) {
    std::vector<std::string> long_names;
    for (const OptionName& option : names) {
        if (option.name.starts_with("--")) long_names.push_back(option.name);
    }
    return long_names;
}

const OptionName* FindOption(const std::vector<OptionName>& names, std::string_view name) {
    const auto found = std::ranges::find(names, name, &OptionName::name);
    return found == names.end() ? nullptr : &*found;
}

// "--json=x" and "-tDESK" name "--json" and "-t".
std::string_view OptionPart(std::string_view argument) {
    if (argument.starts_with("--")) return argument.substr(0, argument.find('='));
    return argument.substr(0, 2);
}

bool IsOption(std::string_view argument) {
    return argument.size() > 1 && argument.front() == '-';
}

// The parser would only say that a command or an option is required; name what was typed wrong
// instead. Only korvelctl's own options come before the command.
void CheckCommandLine(const std::vector<std::string>& arguments) {
    const CommandGrammar program = ProgramGrammar();
    std::vector<OptionName> program_names = OptionNames(program.options);
    for (const char* flag : {"--version", "--help-all"}) program_names.push_back({flag, false});
    std::size_t i = 0;
    for (; i < arguments.size() && IsOption(arguments[i]); ++i) {
        const std::string_view name = OptionPart(arguments[i]);
        if (const OptionName* option = FindOption(program_names, name)) {
            if (option->name != "--library") return;  // help or version: nothing runs
            if (name.size() == arguments[i].size()) ++i;
            continue;
        }
        for (const CommandGrammar& command : Commands()) {
            if (!command.description.empty() && FindOption(OptionNames(command.options), name)) {
                std::string later = "COMMAND";
                for (const std::string& argument : arguments) {
                    if (std::ranges::find(Commands(), argument, &CommandGrammar::name) !=
                        Commands().end()) {
                        later = argument;
                        break;
                    }
                }
                ThrowUsage("options of a command go after it (korvelctl " + later + " " +
                           base::DisplayText(name) + " ...); before it only --library FILE");
            }
        }
        ThrowUsage("korvelctl has no option " + base::DisplayText(name) +
                   base::DidYouMean(name, LongNames(program_names)));
    }
    if (i >= arguments.size()) return;
    std::vector<std::string> names;
    for (const CommandGrammar& command : Commands()) {
        if (command.name == arguments[i]) return;
        if (!command.description.empty()) names.push_back(command.name);
    }
    ThrowUsage(base::UnknownCommand(arguments[i], names));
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
        CheckCommandLine(arguments);
        app->parse(static_cast<int>(argv.size()), argv.data());
        return &ChosenCommand(*app);
    } catch (const CLI::CallForHelp&) {
        out << app->help();
    } catch (const CLI::CallForAllHelp&) {
        out << app->help("", CLI::AppFormatMode::All);
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << "\n";
    } catch (const CLI::ParseError& e) {
        PrintError(err, base::UsageMessage(e, *app));
        return static_cast<int>(ExitCode::kUsage);
    } catch (const CommandError& e) {
        PrintError(err, e.what());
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
