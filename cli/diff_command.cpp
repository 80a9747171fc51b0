#include <algorithm>

#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/device_calls.h"
#include "cli/field_differences.h"
#include "cli/field_text.h"
#include "cli/unit_runner.h"

namespace korvel::cli {

namespace {

using Json = nlohmann::ordered_json;

UnitReport DiffReport(const FieldValues& profile, const FieldValues& unit) {
    const ModelLayout& model = profile.model();
    const int32_t unit_mode = unit.VideoInputMode().value_or(0);
    const int32_t profile_mode = profile.VideoInputMode().value_or(unit_mode);
    const std::vector<std::size_t> fields = DifferingFields(profile, unit);
    std::size_t width = 0;
    for (std::size_t i : fields) width = std::max(width, profile.field(i).name.size());

    UnitReport report;
    Json differences = Json::array();
    for (std::size_t i : fields) {
        const FieldLayout& field = profile.field(i);
        const int32_t unit_value = unit.at(i).value_or(0);
        const int32_t profile_value = profile.at(i).value_or(0);
        const std::string unit_text = ValueText(model, field, unit_value, unit_mode);
        const std::string profile_text = ValueText(model, field, profile_value, profile_mode);
        std::string name(field.name);
        name.append(width + 2 - name.size(), ' ');
        report.text += name + "unit " + unit_text + ", profile " + profile_text + "\n";
        differences.push_back({{"field", field.name},
                               {"unit", {{"value", unit_value}, {"text", unit_text}}},
                               {"profile", {{"value", profile_value}, {"text", profile_text}}}});
    }
    report.json["differences"] = std::move(differences);
    if (!fields.empty()) {
        report.failure_code = ExitCode::kMismatch;
        report.failure = "the unit differs from the profile in " + std::to_string(fields.size()) +
                         (fields.size() == 1 ? " field: " : " fields: ");
        for (std::size_t n = 0; n < fields.size(); ++n) {
            report.failure += (n == 0 ? "" : ", ") + std::string(profile.field(fields[n]).name);
        }
    }
    return report;
}

}  // namespace

void RunDiff(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = UnitCommandModel(options);
    const Profile profile = LoadProfile(options.from_path, model);
    const std::optional<int32_t> preset = ChoosePreset(model, options, profile.preset);
    const int32_t setting_index = SettingIndexOf(model, preset);
    RunOnUnits(model, options, out, [&](const std::string& target) {
        const FieldValues unit =
            FieldValues::Decode(model, ReadUnitSettings(model, target, setting_index));
        return DiffReport(profile.fields, unit);
    });
}

}  // namespace korvel::cli
