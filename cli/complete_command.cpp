// __complete: the completion script's questions, hidden from --help as no user asks them.
#include "cli/complete_command.h"

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

#include "base/display_text.h"
#include "cli/commands.h"
#include "cli/watch_command.h"
#include "commands/command_error.h"
#include "commands/dual_meaning.h"
#include "commands/field_text.h"
#include "device/korvel_contract.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

// Keeps words in the order they first appear, which a sorted set would lose.
void AddUnique(std::vector<std::string>& words, std::string_view word) {
    if (std::find(words.begin(), words.end(), word) == words.end()) words.emplace_back(word);
}

void AddUnique(std::vector<std::string>& words, std::span<const std::string_view> more) {
    for (std::string_view word : more) AddUnique(words, word);
}

// Each word ends its own line, the last one included, so a choice text with spaces stays one word
// for the reader. No words give an empty text.
std::string Lines(const std::vector<std::string>& words) {
    std::string lines;
    for (const std::string& word : words) lines += word + "\n";
    return lines;
}

std::vector<std::string> ModelNames() {
    std::vector<std::string> names;
    for (const ModelLayout& model : AllModelLayouts()) names.emplace_back(model.name);
    return names;
}

// The same numbers that PresetRange accepts for --preset.
std::vector<std::string> PresetNumbers() {
    std::vector<std::string> numbers;
    for (int32_t preset = 1; preset <= kRimoPresetCount; ++preset) {
        numbers.push_back(std::to_string(preset));
    }
    return numbers;
}

std::vector<std::string> UntilWords() {
    std::vector<std::string> words;
    for (std::string_view word : UntilConditionNames()) words.emplace_back(word);
    return words;
}

// So the completion script can step over an option's value to find the command and the model.
std::vector<std::string> ValueOptionNames() {
    std::vector<std::string> names;
    const auto add = [&](const OptionGrammar& option) {
        // Flags are left out because no value follows them, and positionals because they have no
        // name to step over.
        if (!option.TakesValue() || !option.names.starts_with("-")) return;
        std::string_view rest = option.names;
        while (!rest.empty()) {
            // Without a further comma the search result is capped to the length left, which takes
            // the last name whole. "-t,--target" gives "-t", drops three characters, then gives
            // "--target". The cap on the prefix matters there too, as removing more than is left
            // is undefined.
            const std::size_t comma = std::min(rest.find(','), rest.size());
            AddUnique(names, rest.substr(0, comma));
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
    };
    // The loop keeps the returned grammar alive because `options` is a direct member of it. Shared
    // options such as --model come up under several commands, and AddUnique lists them once.
    for (const OptionGrammar& option : ProgramGrammar().options) add(option);
    for (const CommandGrammar& command : Commands()) {
        for (const OptionGrammar& option : command.options) add(option);
    }
    return names;
}

// Holds a function instead of the words, so a list is built only when it is asked for.
struct WordList {
    std::string_view what;
    std::vector<std::string> (*words)();
};

// A new row is enough to add a question: CompletionWords takes both its lookup and its error text
// from this table.
constexpr WordList kWordLists[] = {{"models", ModelNames},
                                   {"presets", PresetNumbers},
                                   {"until", UntilWords},
                                   {"value-options", ValueOptionNames}};

void RunComplete(const CommandOptions& options, std::ostream& out) {
    out << CompletionWords(options.completing);
}

}  // namespace

std::string FieldNameLines(const ModelLayout& model) {
    std::vector<std::string> names;
    for (const FieldLayout& field : model.fields) names.emplace_back(field.name);
    return Lines(names);
}

// Where a field has two sets of texts both are offered, since nothing here tells which one applies
// to the unit. A text found in more than one set is listed once.
std::string ChoiceTextLines(const ModelLayout& model, const FieldLayout& field) {
    std::vector<std::string> texts;
    // A number field has no choice texts of its own to offer, but it can still get some from the
    // dual meaning below.
    if (!IsNumberField(field)) AddUnique(texts, field.choices);
    if (auto dual = DualMeaningOf(model, field)) {
        AddUnique(texts, dual->hd_texts);
        AddUnique(texts, dual->sd_texts);
    }
    return Lines(texts);
}

// The names passed over are collected during the search, so when nothing matches the error can
// list them all: "models, presets, until, value-options".
std::string CompletionWords(std::string_view what) {
    std::string known;
    for (const WordList& list : kWordLists) {
        if (list.what == what) return Lines(list.words());
        known += (known.empty() ? "" : ", ") + std::string(list.what);
    }
    throw CommandError(ExitCode::kUsage,
                       "nothing to complete for \"" + base::DisplayText(what) + "\"; " + known);
}

CommandGrammar CompleteCommand() {
    return {
        .name = "__complete",
        .description = "",
        .options = {{.names = "what",
                     .field = &CommandOptions::completing,
                     .help = "which words",
                     .value_name = "WHAT",
                     .required = true}},
        .run = RunComplete,
        .needs_library = false,
    };
}

}  // namespace korvel::cli
