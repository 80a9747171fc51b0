#include "cli/commands.h"
#include "cli/completion_words.h"
#include "commands/field_listing.h"
#include "commands/layout_lookup.h"

namespace korvel::cli {
using namespace korvel::commands;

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

}  // namespace korvel::cli
