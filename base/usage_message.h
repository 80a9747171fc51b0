// What the tools say of a command line they refuse: one line in their own words, never the
// parser's.
#ifndef KORVEL_BASE_USAGE_MESSAGE_H
#define KORVEL_BASE_USAGE_MESSAGE_H

#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace korvel::base {

// The parser's refusal said again: what is wrong, naming the option or argument (as help names
// it), what to give instead, and which help to read. `program` is the parser that refused.
std::string UsageMessage(const CLI::ParseError& error, const CLI::App& program);

// " (see korvelctl read --help)" for the command `path` names.
std::string SeeHelp(std::string_view path);

// "unknown model "rimmo" (did you mean rimo?); models: rimo, selk, ..." for `what` "model".
std::string UnknownName(std::string_view what, std::string_view typed,
                        const std::vector<std::string>& names);

// "unknown command "stauts" (did you mean status?); commands: read, apply, ..."
std::string UnknownCommand(std::string_view typed, const std::vector<std::string>& commands);

}  // namespace korvel::base

#endif
