#include "base/usage_message.h"

#include <CLI/App.hpp>
#include <algorithm>

#include "base/display_text.h"
#include "base/nearest_word.h"
#include "base/option_words.h"
#include "base/text_pattern.h"

namespace korvel::base {

namespace {

// The command the parser was in when it refused: the last one it had begun.
const CLI::App& CurrentCommand(const CLI::App& program) {
    const CLI::App* command = &program;
    while (!command->get_subcommands().empty()) command = command->get_subcommands().back();
    return *command;
}

// The command and the commands it passes unknown options on to, whose options it so takes.
std::vector<const CLI::App*> Offering(const CLI::App& command) {
    std::vector<const CLI::App*> apps{&command};
    while (apps.back()->get_fallthrough() && apps.back()->get_parent() != nullptr) {
        apps.push_back(apps.back()->get_parent());
    }
    return apps;
}

bool Offers(const CLI::App& command, const std::string& name) {
    return std::ranges::any_of(Offering(command), [&](const CLI::App* app) {
        return app->get_option_no_throw(name) != nullptr;
    });
}

std::vector<std::string> LongNames(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::App* app : Offering(command)) {
        for (const CLI::Option* option : app->get_options()) {
            for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
        }
    }
    return names;
}

std::vector<std::string> CommandNames(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::App* command : ShownCommands(app)) names.push_back(command->get_name());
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
        const auto match = MatchPattern(what_, "{} is required");
        if (!match) return "";
        const std::string& name = (*match)[0];
        const CLI::Option* option = Find(name);
        if (option == nullptr) return command_.get_name() + " needs " + DisplayText(name);
        const std::string needed =
            option->get_positional() ? ValueName(*option) : OptionUsage(*option);
        const std::string help = option->get_description();
        return about_->get_name() + " needs " + needed + (help.empty() ? "" : ": " + help);
    }

    std::string Mismatch() {
        if (const auto m = MatchPattern(what_, "{}: At Most {#} required but received {#}")) {
            if ((*m)[1] == "1")
                return Called((*m)[0]) + " is given " + (*m)[2] + " times; give it once";
            return Called((*m)[0]) + " takes at most " + (*m)[1] + " values, not " + (*m)[2];
        }
        if (const auto m = MatchPattern(what_, "{}: At least {#} required but received {#}")) {
            return Called((*m)[0]) + " takes at least " + (*m)[1] + " values, not " + (*m)[2];
        }
        if (const auto m = MatchPattern(what_, "{}: {#} required {-} missing")) {
            const CLI::Option* option = Find((*m)[0]);
            if (option == nullptr) return DisplayText((*m)[0]) + " needs a value";
            return OptionCalled(*option) + " needs a value: " + ValueName(*option);
        }
        for (const char* how : {"exactly", "at least"}) {
            const std::string pattern =
                std::string("Expected ") + how + " {#} arguments to {}, got {#}";
            if (const auto m = MatchPattern(what_, pattern)) {
                return Called((*m)[1]) + " takes " + how + " " + (*m)[0] + " values, not " +
                       (*m)[2];
            }
        }
        if (const auto m = MatchPattern(what_, "{} was given a disallowed flag override")) {
            return Called((*m)[0]) + " takes no value";
        }
        return "";
    }

    // An option nobody offers is often why something else seems missing, so it is named first,
    // whatever the parser stopped at.
    std::string UnknownOption() {
        for (const std::string& extra : program_.remaining(true)) {
            if (extra.size() < 2 || extra.front() != '-') continue;
            const std::string name = extra.substr(0, extra.starts_with("--") ? extra.find('=') : 2);
            if (Offers(command_, name)) continue;  // an option's name as a value, after "--"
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
        const auto match = MatchPattern(what_, "{w} excludes {w}");
        if (!match) return "";
        return Called((*match)[0]) + " and " + Called((*match)[1]) +
               " cannot be given together; leave one out";
    }

    std::string Requires() {
        const auto match = MatchPattern(what_, "{w} requires {w}");
        if (!match) return "";
        return Called((*match)[0]) + " needs " + Called((*match)[1]) + " as well";
    }

    std::string Conversion() {
        for (const char* pattern :
             {"{}: too many inputs for a flag", "{}: Should be true/false or a number"}) {
            if (const auto m = MatchPattern(what_, pattern))
                return Called((*m)[0]) + " takes no value";
        }
        std::string name;
        std::string value;
        if (const auto m = MatchPattern(what_, "Could not convert: {} = {*}")) {
            name = (*m)[0];
            value = (*m)[1];
        } else if (const auto n =
                       MatchPattern(what_, "The value {*} is not an allowed value for {}")) {
            name = (*n)[1];
            value = (*n)[0];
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
        const auto named = MatchPattern(what_, "{:}: {*}");
        if (!named) return "";
        const std::string name = Called((*named)[0]);
        const std::string& said = (*named)[1];
        if (const auto m = MatchPattern(said, "Value {*} not in range {} to {}")) {
            return name + ": " + Quoted((*m)[0]) + " is out of range; give a number from " +
                   (*m)[1] + " to " + (*m)[2];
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
