// How help and messages name a parser's option: by the names and the value the tool gave it,
// never by the parser's own words for a type (TEXT, INT).
#ifndef KORVEL_BASE_OPTION_WORDS_H
#define KORVEL_BASE_OPTION_WORDS_H

#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace korvel::base {

// What the value stands for (FILE, MODEL, FIELD=VALUE): the tool's type name, else the option's
// own name in capitals.
std::string ValueName(const CLI::Option& option);

// The value given more than once in one place (FIELD=VALUE...).
bool TakesSeveral(const CLI::Option& option);

// A flag takes no value.
bool TakesValue(const CLI::Option& option);

// "-m, --model" for an option, "FIELD=VALUE..." for a positional.
std::string OptionNames(const CLI::Option& option);

// As a message names it: "--model", or "ID" for a positional.
std::string OptionCalled(const CLI::Option& option);

// As a usage line shows it: "--model MODEL", "--json", "ID", "FIELD=VALUE...".
std::string OptionUsage(const CLI::Option& option);

// The commands help lists: all but those put in no group, which are for scripts of our own.
std::vector<const CLI::App*> ShownCommands(const CLI::App& app);

// "korvelctl read": the command's name after those of the commands it belongs to.
std::string CommandPath(const CLI::App& command);

}  // namespace korvel::base

#endif
