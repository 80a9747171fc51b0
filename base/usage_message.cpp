#include "base/usage_message.h"

#include <CLI/App.hpp>
#include <regex>

#include "base/display_text.h"
#include "base/nearest_word.h"
#include "base/option_words.h"

namespace korvel::base {

namespace {

// The command the parser was in when it refused: the last one it had begun.
const CLI::App& CurrentCommand(const CLI::App& program) {
    const CLI::App* command = &program;
    while (!command->get_subcommands().empty()) command = command->get_subcommands().back();
    return *command;
}

std::vector<std::string> LongNames(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::App* app = &command; app != nullptr; app = app->get_parent()) {
        for (const CLI::Option* option : app->get_options()) {
            for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
        }
    }
    return names;
}

std::vector<std::string> CommandNames(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::App* command : app.get_subcommands(
             [](const CLI::App* command) { return !command->get_group().empty(); })) {
        names.push_back(command->get_name());
    }
    return names;
}

std::string Joined(const std::vector<std::string>& words, std::string_view between) {
    std::string joined;
    for (const std::string& word : words) {
        if (!joined.empty()) joined += between;
        joined += word;
    }
    return joined;
}

std::string Quoted(std::string_view text) {
    return "\"" + DisplayText(text) + "\"";
}

std::string LowerFirst(std::string text) {
    if (!text.empty() && text.front() >= 'A' && text.front() <= 'Z') text.front() += 'a' - 'A';
    return text;
}

class Refusal {
  public:
    Refusal(const CLI::ParseError& error, const CLI::App& program)
        : error_(error),
          what_(error.what()),
          program_(program),
          command_(CurrentCommand(program)),
          about_(&command_) {}

    std::string Message() {
        std::string said = Said();
        if (said.empty()) said = LowerFirst(what_);
        return said + SeeHelp(CommandPath(*about_));
    }

  private:
    template <class Error>
    bool Is() const {
        return dynamic_cast<const Error*>(&error_) != nullptr;
    }

    std::string Said() {
        if (std::string unknown = UnknownOption(); !unknown.empty()) return unknown;
        if (Is<CLI::RequiredError>()) return Required();
        if (Is<CLI::ArgumentMismatch>()) return Mismatch();
        if (Is<CLI::ExtrasError>()) return Extras();
        if (Is<CLI::ExcludesError>()) return Excludes();
        if (Is<CLI::RequiresError>()) return Requires();
        if (Is<CLI::ConversionError>()) return Conversion();
        if (Is<CLI::ValidationError>()) return Validation();
        return "";
    }

    // The option the parser named, in the command or a command it belongs to, whose help then
    // is the one to read.
    const CLI::Option* Find(const std::string& name) {
        for (const CLI::App* app = &command_; app != nullptr; app = app->get_parent()) {
            if (const CLI::Option* option = app->get_option_no_throw(name)) {
                about_ = app;
                return option;
            }
        }
        return nullptr;
    }

    // How the message calls the option the parser named.
    std::string Called(const std::string& name) {
        const CLI::Option* option = Find(name);
        return option == nullptr ? DisplayText(name) : OptionCalled(*option);
    }

    std::string Required() {
        if (what_ == "A subcommand is required" || what_.starts_with("Requires at least")) {
            return "give a command: " + Joined(CommandNames(command_), ", ");
        }
        static const std::regex required("(.+) is required");
        std::smatch match;
        if (!std::regex_match(what_, match, required)) return "";
        const CLI::Option* option = Find(match[1]);
        if (option == nullptr) return command_.get_name() + " needs " + DisplayText(match[1].str());
        const std::string needed =
            option->get_positional() ? ValueName(*option) : OptionUsage(*option);
        const std::string help = option->get_description();
        return about_->get_name() + " needs " + needed + (help.empty() ? "" : ": " + help);
    }

    std::string Mismatch() {
        static const std::regex at_most("(.+): At Most (\\d+) required but received (\\d+)");
        static const std::regex at_least("(.+): At least (\\d+) required but received (\\d+)");
        static const std::regex missing("(.+): \\d+ required .* missing");
        static const std::regex expected(
            "Expected (exactly|at least) (\\d+) arguments to (.+), got (\\d+)");
        static const std::regex overridden("(.+) was given a disallowed flag override");
        std::smatch match;
        if (std::regex_match(what_, match, at_most)) {
            if (match[2] == "1") {
                return Called(match[1]) + " is given " + match[3].str() + " times; give it once";
            }
            return Called(match[1]) + " takes at most " + match[2].str() + " values, not " +
                   match[3].str();
        }
        if (std::regex_match(what_, match, at_least)) {
            return Called(match[1]) + " takes at least " + match[2].str() + " values, not " +
                   match[3].str();
        }
        if (std::regex_match(what_, match, missing)) {
            const CLI::Option* option = Find(match[1]);
            if (option == nullptr) return DisplayText(match[1].str()) + " needs a value";
            return OptionCalled(*option) + " needs a value: " + ValueName(*option);
        }
        if (std::regex_match(what_, match, expected)) {
            return Called(match[3]) + " takes " + match[1].str() + " " + match[2].str() +
                   " values, not " + match[4].str();
        }
        if (std::regex_match(what_, match, overridden)) return Called(match[1]) + " takes no value";
        return "";
    }

    // An option nobody offers is often why something else seems missing, so it is named first,
    // whatever the parser stopped at.
    std::string UnknownOption() {
        for (const std::string& extra : program_.remaining(true)) {
            if (extra.size() < 2 || extra.front() != '-') continue;
            const std::string name = extra.substr(0, extra.starts_with("--") ? extra.find('=') : 2);
            if (Find(name) != nullptr) continue;  // an option's name as a value, after "--"
            about_ = &command_;
            return command_.get_name() + " has no option " + DisplayText(name) +
                   DidYouMean(name, LongNames(command_));
        }
        return "";
    }

    // Arguments the command has no place for.
    std::string Extras() {
        std::vector<std::string> extras = program_.remaining(true);
        if (extras.empty()) {
            const std::size_t colon = what_.find(": ");
            if (colon != std::string::npos) extras.push_back(what_.substr(colon + 2));
        }
        std::vector<std::string> quoted;
        for (const std::string& extra : extras) quoted.push_back(Quoted(extra));
        std::vector<std::string> takes;
        for (const CLI::Option* option : command_.get_options(
                 [](const CLI::Option* option) { return option->get_positional(); })) {
            takes.push_back(OptionUsage(*option));
        }
        about_ = &command_;
        return command_.get_name() +
               (takes.empty() ? " takes no arguments" : " takes only " + Joined(takes, " ")) +
               ": remove " + Joined(quoted, ", ");
    }

    std::string Excludes() {
        static const std::regex excludes("(\\S+) excludes (\\S+)");
        std::smatch match;
        if (!std::regex_match(what_, match, excludes)) return "";
        return Called(match[1]) + " and " + Called(match[2]) +
               " cannot be given together; leave one out";
    }

    std::string Requires() {
        static const std::regex requires_("(\\S+) requires (\\S+)");
        std::smatch match;
        if (!std::regex_match(what_, match, requires_)) return "";
        return Called(match[1]) + " needs " + Called(match[2]) + " as well";
    }

    std::string Conversion() {
        static const std::regex could_not("Could not convert: (.+) = (.*)");
        static const std::regex not_allowed("The value (.*) is not an allowed value for (.+)");
        static const std::regex flag(
            "(.+): (too many inputs for a flag|Should be true/false or a number)");
        std::smatch match;
        if (std::regex_match(what_, match, flag)) return Called(match[1]) + " takes no value";
        std::string name;
        std::string value;
        if (std::regex_match(what_, match, could_not)) {
            name = match[1];
            value = match[2];
        } else if (std::regex_match(what_, match, not_allowed)) {
            name = match[2];
            value = match[1];
        } else {
            return "";
        }
        const CLI::Option* option = Find(name);
        if (option == nullptr) return DisplayText(name) + ": " + Quoted(value) + " is not valid";
        if (!TakesValue(*option))
            return OptionCalled(*option) + " takes no value, not " + Quoted(value);
        return OptionCalled(*option) + ": " + Quoted(value) + " is not a valid " +
               ValueName(*option);
    }

    // The tools' own checks say what is wrong already; the parser's range check is said again.
    std::string Validation() {
        static const std::regex named("([^:]+): (.*)");
        static const std::regex range("Value (.*) not in range (.+) to (.+)");
        std::smatch match;
        if (!std::regex_match(what_, match, named)) return "";
        const std::string name = Called(match[1]);
        const std::string said = match[2];
        if (std::regex_match(said, match, range)) {
            return name + ": " + Quoted(match[1].str()) + " is out of range; give a number from " +
                   match[2].str() + " to " + match[3].str();
        }
        return name + ": " + LowerFirst(said);
    }

    const CLI::ParseError& error_;
    const std::string what_;
    const CLI::App& program_;
    const CLI::App& command_;
    const CLI::App* about_;  // whose help to read
};

}  // namespace

std::string UsageMessage(const CLI::ParseError& error, const CLI::App& program) {
    return Refusal(error, program).Message();
}

std::string SeeHelp(std::string_view path) {
    return " (see " + std::string(path) + " --help)";
}

std::string UnknownName(std::string_view what, std::string_view typed,
                        const std::vector<std::string>& names) {
    return "unknown " + std::string(what) + " " + Quoted(typed) + DidYouMean(typed, names) + "; " +
           std::string(what) + "s: " + Joined(names, ", ");
}

std::string UnknownCommand(std::string_view typed, const std::vector<std::string>& commands) {
    return UnknownName("command", typed, commands);
}

}  // namespace korvel::base
