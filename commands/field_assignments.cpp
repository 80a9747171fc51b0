#include "commands/field_assignments.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "base/display_text.h"
#include "commands/command_error.h"
#include "commands/field_text.h"
#include "commands/layout_lookup.h"

namespace korvel::commands {

namespace {

// A shell passes such a text on as it is, so an example made of it can be typed as shown.
bool NeedsNoQuotes(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) ||
               std::string_view("+,-./:@_").find(c) != std::string_view::npos;
    });
}

// A choice's text as an example value, when it needs no quotes and names that choice alone.
std::optional<std::string_view> ExampleText(const ModelLayout& model, const FieldLayout& field,
                                            std::size_t index) {
    const std::string_view text = field.choices[index];
    if (!NeedsNoQuotes(text)) return std::nullopt;
    try {
        if (ParseFieldValue(model, field, text) == static_cast<int32_t>(index)) return text;
    } catch (const CommandError&) {
        // Several choices share the text.
    }
    return std::nullopt;
}

}  // namespace

std::string ExampleAssignment(const ModelLayout& model) {
    // A choice other than the first, so that the example changes something.
    for (const FieldLayout& field : model.fields) {
        for (std::size_t index = 1; index < field.choices.size(); ++index) {
            if (const auto text = ExampleText(model, field, index)) {
                return std::string(field.name) + "=" + std::string(*text);
            }
        }
    }
    const FieldLayout& field = model.fields.front();
    return std::string(field.name) + "=" + std::to_string(RangeOf(field).max);
}

FieldValues ParseAssignments(const ModelLayout& model, std::span<const std::string> arguments) {
    FieldValues values(model);
    for (const std::string& argument : arguments) {
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos) {
            throw CommandError(ExitCode::kUsage, "\"" + base::DisplayText(argument) +
                                                     "\" is not Field=Value (e.g. " +
                                                     ExampleAssignment(model) + ")");
        }
        const std::string_view text(argument);
        const FieldLayout& field = FieldByName(model, text.substr(0, equals));
        const std::size_t index = values.IndexOf(field);
        if (values.at(index)) {
            throw CommandError(ExitCode::kUsage, std::string(field.name) + " is given twice");
        }
        values.Set(index, ParseFieldValue(model, field, text.substr(equals + 1)));
    }
    return values;
}

}  // namespace korvel::commands
