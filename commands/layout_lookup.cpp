#include "commands/layout_lookup.h"

#include <string>
#include <vector>

#include "base/display_text.h"
#include "base/nearest_word.h"
#include "base/usage_message.h"
#include "commands/command_error.h"
#include "device/korvel_contract.h"

namespace korvel::commands {

const ModelLayout& ModelByName(std::string_view name) {
    if (const ModelLayout* model = FindModelLayout(name)) return *model;
    throw CommandError(ExitCode::kUsage, base::UnknownName("model", name, ModelNames()));
}

const FieldLayout& FieldByName(const ModelLayout& model, std::string_view name) {
    // Only the given model's fields are searched, so a name that belongs to another model is
    // refused here.
    if (const FieldLayout* field = FindField(model, name)) return *field;
    std::string valid;
    std::vector<std::string> names;
    for (const FieldLayout& field : model.fields) {
        valid += (valid.empty() ? "" : ", ") + std::string(field.name);
        names.emplace_back(field.name);
    }
    throw CommandError(ExitCode::kUsage, std::string(model.name) + " has no field \"" +
                                             base::DisplayText(name) + "\"" +
                                             base::DidYouMean(name, names) + "; fields: " + valid);
}

}  // namespace korvel::commands
