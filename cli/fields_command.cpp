#include "cli/commands.h"
#include "cli/field_listing.h"
#include "cli/layout_lookup.h"

namespace korvel::cli {

void RunFields(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = ModelByName(options.model);
    out << (options.json ? FieldListingJson(model) : FieldListingText(model));
}

}  // namespace korvel::cli
