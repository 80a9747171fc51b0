// fields: every field of a model with its bits and choices, straight from the layout.
#include "cli/commands.h"
#include "cli/complete_command.h"
#include "commands/field_listing.h"
#include "commands/layout_lookup.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

void RunFields(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = ModelByName(options.model);
    if (options.names_only) {
        out << FieldNameLines(model);
        return;
    }
    if (!options.choices_of.empty()) {
        out << ChoiceTextLines(model, FieldByName(model, options.choices_of));
        return;
    }
    out << (options.json ? FieldListingJson(model) : FieldListingText(model));
}

}  // namespace

CommandGrammar FieldsCommand() {
    return {
        .name = "fields",
        .description = "list every field of a model with its bits and choices",
        // --names and --choices: plain word lists for shell completion and scripts.
        .options = {ModelOption(),
                    JsonOption(),
                    {.names = "--names",
                     .field = &CommandOptions::names_only,
                     .help = "print only the field names, one a line"},
                    {.names = "--choices",
                     .field = &CommandOptions::choices_of,
                     .help = "print only the texts FIELD's value may take, one a line; not with "
                             "--names",
                     .value_name = "FIELD",
                     .excludes = "--names"}},
        .run = RunFields,
        // The layouts are the program's own.
        .needs_library = false,
    };
}

}  // namespace korvel::cli
