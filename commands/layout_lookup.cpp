#include "commands/layout_lookup.h"

#include <string>

#include "base/display_text.h"
#include "commands/command_error.h"

namespace korvel::commands {

const ModelLayout& ModelByName(std::string_view name) {
    if (const ModelLayout* model = FindModelLayout(name)) return *model;
    std::string valid;
    for (const ModelLayout& model : AllModelLayouts()) {
        valid += (valid.empty() ? "" : ", ") + std::string(model.name);
    }
    throw CommandError(ExitCode::kUsage,
                       "unknown model \"" + base::DisplayText(name) + "\"; models: " + valid);
}

const FieldLayout& FieldByName(const ModelLayout& model, std::string_view name) {
    if (const FieldLayout* field = FindField(model, name)) return *field;
    std::string valid;
    for (const FieldLayout& field : model.fields) {
        valid += (valid.empty() ? "" : ", ") + std::string(field.name);
    }
    throw CommandError(ExitCode::kUsage, std::string(model.name) + " has no field \"" +
                                             base::DisplayText(name) + "\"; fields: " + valid);
}

}  // namespace korvel::commands
