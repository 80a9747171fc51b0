#include "base/option_words.h"

#include <CLI/App.hpp>
#include <algorithm>
#include <string_view>

namespace korvel::base {

namespace {

// The parser's own names for a value's type, which say nothing of what it holds.
constexpr std::string_view kTypeWords[] = {"TEXT", "INT",  "UINT",  "FLOAT", "BOOLEAN",
                                           "CHAR", "ENUM", "VALUE", "NUMBER"};

std::string Capitals(std::string text) {
    std::ranges::transform(text, text.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return text;
}

std::string OwnName(const CLI::Option& option) {
    if (option.get_positional()) return option.get_name(true, false);
    if (!option.get_lnames().empty()) return option.get_lnames().front();
    return option.get_snames().empty() ? "VALUE" : option.get_snames().front();
}

}  // namespace

std::string ValueName(const CLI::Option& option) {
    // A validator's description follows the type name after a colon.
    std::string name = option.get_type_name();
    name.resize(std::min(name.find(':'), name.size()));
    if (name.empty() || std::ranges::find(kTypeWords, name) != std::end(kTypeWords)) {
        return Capitals(OwnName(option));
    }
    return name;
}

bool TakesSeveral(const CLI::Option& option) {
    return option.get_items_expected_max() >= CLI::detail::expected_max_vector_size;
}

bool TakesValue(const CLI::Option& option) {
    return option.get_positional() || option.get_expected_max() != 0;
}

std::string OptionNames(const CLI::Option& option) {
    if (option.get_positional()) return ValueName(option) + (TakesSeveral(option) ? "..." : "");
    std::string names;
    for (const std::string& name : option.get_snames()) names += ", -" + name;
    for (const std::string& name : option.get_lnames()) names += ", --" + name;
    return names.substr(std::min<std::size_t>(2, names.size()));
}

std::string OptionCalled(const CLI::Option& option) {
    if (option.get_positional()) return ValueName(option);
    if (!option.get_lnames().empty()) return "--" + option.get_lnames().front();
    return option.get_snames().empty() ? ValueName(option) : "-" + option.get_snames().front();
}

std::string OptionUsage(const CLI::Option& option) {
    if (option.get_positional()) return OptionNames(option);
    return OptionCalled(option) + (TakesValue(option) ? " " + ValueName(option) : "");
}

std::vector<const CLI::App*> ShownCommands(const CLI::App& app) {
    return app.get_subcommands(
        [](const CLI::App* command) { return !command->get_group().empty(); });
}

std::string CommandPath(const CLI::App& command) {
    const CLI::App* parent = command.get_parent();
    return parent == nullptr ? command.get_name() : CommandPath(*parent) + " " + command.get_name();
}

}  // namespace korvel::base
