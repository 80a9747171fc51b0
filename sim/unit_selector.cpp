#include "sim/unit_selector.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/ascii_text.h"
#include "sim/tool_error.h"
#include "sim/word_text.h"

namespace korvel::sim {

namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Named(std::string_view text) {
    return "unit " + Quoted(text);
}

std::size_t ByPosition(const Bench& bench, std::string_view text) {
    std::size_t count = bench.Units().size();
    uint64_t position = 0;
    // A number too large to parse leaves `position` at 0, which the check below refuses just like
    // a typed 0, so both get the same message.
    try {
        position = ParseUnsigned(text, UINT32_MAX);
    } catch (const std::invalid_argument&) {
    }
    if (position == 0 || position > count) {
        throw ToolError(Named(text) + ": no such unit (the bench has " + std::to_string(count) +
                        " units, numbered from 1)");
    }
    return static_cast<std::size_t>(position - 1);
}

std::size_t ByModelIndex(const Bench& bench, std::string_view text, UnitModel model,
                         std::string_view index_text) {
    const std::vector<std::size_t>& positions = bench.UnitsOf(model);
    uint64_t index = 0;
    try {
        index = ParseUnsigned(index_text, UINT32_MAX);
    } catch (const std::invalid_argument&) {
        // Past the end of any list, so text that is no number fails like an index that is too
        // large. 0 would not do here, as it is a valid index.
        index = UINT64_MAX;
    }
    if (index >= positions.size()) {
        throw ToolError(Named(text) + ": no such unit (the bench has " +
                        std::to_string(positions.size()) + " " + std::string(ModelName(model)) +
                        " units, indexed from 0)");
    }
    return positions[static_cast<std::size_t>(index)];
}

std::size_t ByTargetId(const Bench& bench, std::string_view text, std::string_view id) {
    std::vector<std::size_t> matches;
    for (std::size_t position = 0; position < bench.Units().size(); ++position) {
        if (bench.Units()[position].target_id == id) matches.push_back(position);
    }
    if (matches.empty() || id.empty()) {
        throw ToolError(Named(text) + ": no unit has this target ID");
    }
    if (matches.size() > 1) {
        throw ToolError(Named(text) + ": " + std::to_string(matches.size()) +
                            " units have this target ID; name one by its number in `list`",
                        base::ExitCode::kUnits);
    }
    return matches.front();
}

}  // namespace

std::size_t SelectUnit(const Bench& bench, std::string_view text) {
    // Digits win over target IDs: a unit whose ID is "42" has to be named "id:42".
    if (AllDigits(text)) return ByPosition(bench, text);
    if (text.starts_with("id:")) return ByTargetId(bench, text, text.substr(3));
    std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        // A front part that is no model falls through, so "CAM:1" is looked up as a target ID. An
        // ID that reads "selk:1" needs the "id:" prefix.
        if (auto model = ModelFromName(text.substr(0, colon))) {
            return ByModelIndex(bench, text, *model, text.substr(colon + 1));
        }
    }
    return ByTargetId(bench, text, text);
}

}  // namespace korvel::sim
