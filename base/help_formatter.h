// --help and --help-all of the tools, in their own words and wrapped to a width.
#ifndef KORVEL_BASE_HELP_FORMATTER_H
#define KORVEL_BASE_HELP_FORMATTER_H

#include <cstddef>
#include <functional>
#include <string>
// After <functional>, which it uses without including.
#include <CLI/FormatterFwd.hpp>

namespace korvel::base {

// Help in lines of at most `width` columns (but for a word longer than that): the usage line
// first, naming the required options; "-h, --help"; each value by what it holds (FILE, MODEL),
// never by the parser's type (TEXT, INT) or a validator's range; none of the parser's "Excludes:"
// or "REQUIRED" marks, an option's own words say what matters.
class HelpFormatter : public CLI::FormatterBase {
  public:
    explicit HelpFormatter(std::size_t width) : width_(width) {}

    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;

  private:
    std::size_t width_;
};

// Gives `program` and its commands this help, "-h, --help" in the tools' words on each; a command
// neither offers --help-all nor repeats the program's footer (the exit statuses). Call once every
// command has been added.
void UseProjectHelp(CLI::App& program, std::size_t width);

}  // namespace korvel::base

#endif
