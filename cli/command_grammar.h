#ifndef KORVEL_CLI_COMMAND_GRAMMAR_H
#define KORVEL_CLI_COMMAND_GRAMMAR_H

#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "cli/command_options.h"

namespace CLI {
class Validator;
}

// korvelctl's command line as data: each command's file holds its row, this one the options
// several commands share; korvelctl.cpp turns the rows into the parser, --help and the man page,
// and the completion script asks for the options that take a value.
namespace korvel::cli {

// Where an option's value goes; a bool is a flag.
using OptionField =
    std::variant<bool CommandOptions::*, int CommandOptions::*, std::string CommandOptions::*,
                 std::optional<std::string> CommandOptions::*,
                 std::vector<std::string> CommandOptions::*>;

struct OptionGrammar {
    std::string names;  // "-t,--target"; a name without a dash is a positional
    OptionField field;
    std::string help;
    std::string value_name = {};  // FILE, N, FIELD=VALUE...; empty only on a flag
    bool required = false;
    CLI::Validator (*check)() = nullptr;
    std::string excludes = {};  // an option listed before this one that may not come with it

    bool TakesValue() const { return !std::holds_alternative<bool CommandOptions::*>(field); }
};

struct CommandGrammar {
    std::string name;
    std::string description;             // empty: hidden from --help, for scripts of our own
    std::vector<OptionGrammar> options;  // in --help's order
    std::string footer = {};
    void (*run)(const CommandOptions& options, std::ostream& out) = nullptr;
    bool needs_library = true;
};

// The options several commands share.
OptionGrammar ModelOption();
OptionGrammar TargetOption();
OptionGrammar AllOption();
OptionGrammar PresetOption();
OptionGrammar JsonOption();
OptionGrammar RetryOption();

// korvelctl itself: what --help says first and last, and the options before the command.
CommandGrammar ProgramGrammar();

// Every command, in --help's order.
const std::vector<CommandGrammar>& Commands();

}  // namespace korvel::cli

#endif
