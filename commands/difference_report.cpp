/*
 * Compares two sets of field values of one model and turns the result into aligned text lines, a
 * JSON array and a failure message. DifferingFields picks the fields once, and all three forms
 * walk that one list, so they name the same fields in the same order.
 */
#include "commands/difference_report.h"

#include <algorithm>

#include "commands/field_differences.h"
#include "commands/field_text.h"

namespace korvel::commands {

using Json = nlohmann::ordered_json;

UnitReport DifferenceReport(const FieldValues& wanted, const FieldValues& unit,
                            const DifferenceWording& wording) {
    const ModelLayout& model = wanted.model();
    const int32_t unit_mode = unit.VideoInputMode().value_or(0);
    // A wanted side that does not name the mode is worded under the unit's mode, so both texts of
    // a dual field then follow one meaning.
    const int32_t wanted_mode = wanted.VideoInputMode().value_or(unit_mode);
    const std::vector<std::size_t> fields = DifferingFields(wanted, unit);
    std::size_t width = 0;
    for (std::size_t i : fields) width = std::max(width, wanted.field(i).name.size());

    UnitReport report;
    Json differences = Json::array();
    for (std::size_t i : fields) {
        const FieldLayout& field = wanted.field(i);
        const int32_t unit_value = unit.at(i).value_or(0);
        const int32_t wanted_value = wanted.at(i).value_or(0);
        const std::string unit_text = ValueText(model, field, unit_value, unit_mode);
        const std::string wanted_text = ValueText(model, field, wanted_value, wanted_mode);
        std::string name(field.name);
        // width is the longest name in the list, so the unsigned subtraction cannot wrap: that
        // name gets two spaces, one three letters shorter gets five.
        name.append(width + 2 - name.size(), ' ');
        report.text += name + "unit " + unit_text + ", " + wording.side + " " + wanted_text + "\n";
        differences.push_back({{"field", field.name},
                               {"unit", {{"value", unit_value}, {"text", unit_text}}},
                               {wording.side, {{"value", wanted_value}, {"text", wanted_text}}}});
    }
    // Set even when nothing differs, so readers of the JSON then find an empty array.
    report.json["differences"] = std::move(differences);
    if (!fields.empty()) {
        report.failure_code = ExitCode::kMismatch;
        report.failure = wording.summary + " " + std::to_string(fields.size()) +
                         (fields.size() == 1 ? " field: " : " fields: ");
        for (std::size_t n = 0; n < fields.size(); ++n) {
            report.failure += (n == 0 ? "" : ", ") + std::string(wanted.field(fields[n]).name);
        }
    }
    return report;
}

}  // namespace korvel::commands
