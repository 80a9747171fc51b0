#include "base/help_formatter.h"

#include <CLI/App.hpp>
#include <algorithm>
#include <memory>
#include <vector>

#include "base/display_text.h"
#include "base/option_words.h"
#include "base/text_wrap.h"

namespace korvel::base {

namespace {

constexpr const char* kHelpFlagHelp = "print this help and exit";
// Deeper rows of a section, and of a command's block under --help-all.
constexpr std::size_t kStep = 2;

struct Row {
    std::string left;  // with its indent
    std::string right;
};

struct Section {
    std::string title;
    std::vector<Row> rows;
};

// -h, --help and --help-all first: the parser adds them back at the end when they are renamed.
std::vector<const CLI::Option*> ShownOptions(const CLI::App& app, bool positional, bool expanded) {
    std::vector<const CLI::Option*> options = app.get_options([&](const CLI::Option* option) {
        const bool help = option == app.get_help_ptr() || option == app.get_help_all_ptr();
        return !option->get_group().empty() && option->get_positional() == positional &&
               !(expanded && help);
    });
    const auto rank = [&](const CLI::Option* option) {
        return option == app.get_help_ptr() ? 0 : option == app.get_help_all_ptr() ? 1 : 2;
    };
    std::ranges::stable_sort(options, {}, rank);
    return options;
}

std::string Described(const CLI::Option& option) {
    // A positional is required unless the usage line brackets it.
    const bool said = option.get_required() && !option.get_positional();
    return option.get_description() + (said ? " (required)" : "");
}

Section OptionSection(const std::string& title, const std::vector<const CLI::Option*>& options,
                      std::size_t indent) {
    // Long names line up whether or not a short one comes first.
    const bool short_names = std::ranges::any_of(
        options, [](const CLI::Option* option) { return !option->get_snames().empty(); });
    Section section{title, {}};
    for (const CLI::Option* option : options) {
        std::string left = std::string(indent, ' ');
        if (short_names && !option->get_positional() && option->get_snames().empty())
            left += "    ";
        left += OptionNames(*option);
        if (!option->get_positional() && TakesValue(*option)) left += " " + ValueName(*option);
        section.rows.push_back({left, Described(*option)});
    }
    return section;
}

std::vector<Section> Sections(const CLI::App& app, std::size_t indent, bool expanded) {
    std::vector<Section> sections;
    const auto positionals = ShownOptions(app, true, expanded);
    if (!positionals.empty()) sections.push_back(OptionSection("Arguments", positionals, indent));
    const auto options = ShownOptions(app, false, expanded);
    if (!options.empty()) sections.push_back(OptionSection("Options", options, indent));
    return sections;
}

Section CommandSection(const CLI::App& app) {
    Section section{"Commands", {}};
    for (const CLI::App* command : ShownCommands(app)) {
        section.rows.push_back(
            {std::string(kStep, ' ') + command->get_name(), command->get_description()});
    }
    return section;
}

// Where the right column starts: after the widest left part that leaves the words room.
std::size_t RightColumn(const std::vector<Section>& sections, std::size_t width) {
    const std::size_t most = std::max<std::size_t>(width * 2 / 5, 16);
    std::size_t column = 0;
    for (const Section& section : sections) {
        for (const Row& row : section.rows) {
            const std::size_t wanted = DisplayWidth(row.left) + 2;
            if (wanted <= most) column = std::max(column, wanted);
        }
    }
    return column == 0 ? most : column;
}

std::string Indented(std::string_view text, std::size_t indent) {
    std::string indented;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        indented += std::string(indent, ' ') + std::string(text.substr(0, end)) + "\n";
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return indented;
}

std::string Usage(const CLI::App& app, const std::string& name, std::size_t width) {
    std::string usage = "Usage: " + name;
    bool optional = false;
    for (const CLI::Option* option : ShownOptions(app, false, false)) {
        if (option->get_required()) {
            usage += " " + OptionUsage(*option);
        } else {
            optional = true;
        }
    }
    if (optional) usage += " [OPTIONS]";
    for (const CLI::Option* option : ShownOptions(app, true, false)) {
        const std::string shown = OptionUsage(*option);
        usage += " " + (option->get_required() ? shown : "[" + shown + "]");
    }
    if (!ShownCommands(app).empty()) usage += " COMMAND ...";
    const std::string lead = "Usage: ";
    const std::vector<std::string> lines =
        WrapWords(usage.substr(lead.size()), std::max(width, lead.size() + 1) - lead.size());
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? lead : std::string(lead.size(), ' ')) + line + "\n";
    }
    return text;
}

std::string Render(const std::vector<Section>& sections, std::size_t indent, std::size_t column,
                   std::size_t width) {
    std::string text;
    for (const Section& section : sections) {
        if (section.rows.empty()) continue;
        if (!text.empty() && indent == 0) text += "\n";
        text += std::string(indent, ' ') + section.title + ":\n";
        for (const Row& row : section.rows) text += TwoColumns(row.left, row.right, column, width);
    }
    return text;
}

// A command under --help-all: its name, then its words and options indented; its footer
// (examples, notes) stays with its own --help.
std::string Expanded(const CLI::App& command, std::size_t column, std::size_t width) {
    std::string text = command.get_name() + "\n";
    text += WrapLines(Indented(command.get_description(), kStep), width);
    text += Render(Sections(command, 2 * kStep, true), kStep, column, width);
    return text;
}

}  // namespace

std::string HelpFormatter::make_help(const CLI::App* app, std::string name,
                                     CLI::AppFormatMode mode) const {
    if (mode == CLI::AppFormatMode::Sub) {
        const std::vector<Section> sections = Sections(*app, 2 * kStep, true);
        return Expanded(*app, RightColumn(sections, width_), width_);
    }
    const bool all = mode == CLI::AppFormatMode::All;
    std::vector<Section> sections = Sections(*app, kStep, false);
    std::vector<Section> measured = sections;
    if (all) {
        for (const CLI::App* command : ShownCommands(*app)) {
            for (Section& section : Sections(*command, 2 * kStep, true)) {
                measured.push_back(std::move(section));
            }
        }
    } else {
        sections.push_back(CommandSection(*app));
        measured.push_back(sections.back());
    }
    const std::size_t column = RightColumn(measured, width_);

    std::string text = Usage(*app, name.empty() ? CommandPath(*app) : name, width_);
    text += WrapLines(app->get_description(), width_);
    text += "\n" + Render(sections, 0, column, width_);
    if (all && !ShownCommands(*app).empty()) {
        text += "\nCommands:\n";
        for (const CLI::App* command : ShownCommands(*app)) {
            text += "\n" + Expanded(*command, column, width_);
        }
    }
    const std::string footer = WrapLines(app->get_footer(), width_);
    if (!footer.empty()) text += "\n" + footer;
    while (text.ends_with("\n\n")) text.pop_back();
    return text;
}

void UseProjectHelp(CLI::App& program, std::size_t width) {
    const auto formatter = std::make_shared<HelpFormatter>(width);
    program.formatter(formatter);
    program.set_help_flag("-h,--help", kHelpFlagHelp);
    for (CLI::App* command : program.get_subcommands([](CLI::App*) { return true; })) {
        command->formatter(formatter);
        command->set_help_flag("-h,--help", kHelpFlagHelp);
        command->set_help_all_flag();
        if (command->get_footer() == program.get_footer()) command->footer("");
    }
}

}  // namespace korvel::base
