#include "cli/command_grammar.h"

#include <CLI/Error.hpp>
#include <CLI/Validators.hpp>
#include <chrono>

#include "base/display_text.h"
#include "cli/commands.h"
#include "commands/exit_code.h"
#include "device/busy_retry.h"
#include "device/command_texts.h"
#include "device/korvel_contract.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

// --retry's most: 20 retries already wait over half a minute.
constexpr int kMostRetries = 20;

// A clear line for a bad number instead of the parser's conversion or range message; no
// description, which help would show as the value's name.
CLI::Validator WholeNumber(int least, int most, const std::string& what) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const bool digits = !text.empty() && text.size() <= 9 &&
                                text.find_first_not_of("0123456789") == std::string::npos;
            if (digits && std::stoi(text) >= least && std::stoi(text) <= most) return "";
            return "'" + base::DisplayText(text) + "' is no " + what +
                   "; give a whole number from " + std::to_string(least) + " to " +
                   std::to_string(most);
        },
        "");
}

CLI::Validator PresetNumber() {
    return WholeNumber(1, kRimoPresetCount, "preset");
}

CLI::Validator RetryCount() {
    return WholeNumber(0, kMostRetries, "retry count");
}

// The schedule as BusyRetryDelay keeps it.
std::string RetryHelp() {
    // Whole seconds print as seconds and the rest as milliseconds: 2000 gives "2 s", 1500 gives
    // "1500 ms".
    const auto pause = [](std::chrono::milliseconds ms) {
        return ms.count() % 1000 == 0 ? std::to_string(ms.count() / 1000) + " s"
                                      : std::to_string(ms.count()) + " ms";
    };
    // The message lookup is dereferenced directly, so kBusy must keep a text of its own.
    return "make a library call that answers \"" + *ResultMessageText(kBusy) +
           "\" up to N times more, pausing " + pause(kFirstBusyPause) +
           ", then twice as long each time, at most " + pause(kLongestBusyPause) + " (default 0)";
}

}  // namespace

OptionGrammar ModelOption() {
    return {.names = "-m,--model",
            .field = &CommandOptions::model,
            .help = ModelNamesInWords(),
            .value_name = "MODEL",
            .required = true};
}

OptionGrammar TargetOption() {
    return {.names = "-t,--target",
            .field = &CommandOptions::target,
            .help = "the unit whose target ID is ID; empty or left out: the single attached unit",
            .value_name = "ID"};
}

OptionGrammar AllOption() {
    return {.names = "-a,--all",
            .field = &CommandOptions::all,
            .help = "every attached unit of the model, by its target ID"};
}

OptionGrammar PresetOption() {
    std::string presets;
    for (int preset = 1; preset <= kRimoPresetCount; ++preset) {
        presets += (preset == 1                  ? ""
                    : preset == kRimoPresetCount ? " or "
                                                 : ", ") +
                   std::to_string(preset);
    }
    return {.names = "-p,--preset",
            .field = &CommandOptions::preset,
            .help = "Rimo's preset N: " + presets + " (default 1)",
            .value_name = "N",
            .check = PresetNumber};
}

OptionGrammar JsonOption() {
    return {.names = "--json", .field = &CommandOptions::json, .help = "print JSON for machines"};
}

OptionGrammar RetryOption() {
    return {.names = "--retry",
            .field = &CommandOptions::retry,
            .help = RetryHelp(),
            .value_name = "N",
            .check = RetryCount};
}

CommandGrammar ProgramGrammar() {
    return {
        .name = "korvelctl",
        .description =
            "Korvel converters' device commands for scripts: settings by field name, "
            "profiles, every attached unit at once.",
        .options = {{.names = "--library",
                     .field = &CommandOptions::library_path,
                     .help = "load the device library from FILE (before the command; default: "
                             "KORVEL_LIBRARY, else the one installed with korvelctl)",
                     .value_name = "FILE"}},
        .footer =
            "Run 'korvelctl COMMAND --help' for a command's options.\n"
            "Errors go to stderr as one line; nothing goes to stderr on success.\n\n" +
            ExitStatusHelp(),
    };
}

// Built on the first call and kept until the program ends, so the reference stays valid. A
// command's builder must not call this function, as entering a static's initialization again is
// undefined behavior. CompleteCommand only stores a pointer to RunComplete, which reads the list
// later.
const std::vector<CommandGrammar>& Commands() {
    static const std::vector<CommandGrammar> commands = {
        ReadCommand(),    ApplyCommand(),   DiffCommand(),    StatusCommand(),
        VersionCommand(), SetIdCommand(),   GetIdCommand(),   FieldsCommand(),
        WatchCommand(),   LibraryCommand(), CompleteCommand()};
    return commands;
}

}  // namespace korvel::cli
