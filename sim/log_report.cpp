#include "sim/log_report.h"

namespace korvel::sim {

namespace {

using Json = nlohmann::ordered_json;

// Texts the caller gave (target IDs) in quotes, so blanks and empty texts show.
std::string ValueText(const std::string& key, const Json& value) {
    if (value.is_string() && key != "target_id") return value.get<std::string>();
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Pairs(const Json& object, const char* separator) {
    std::string text;
    if (!object.is_object()) return text;
    for (const auto& [key, value] : object.items()) {
        if (!text.empty()) text += separator;
        text += key + "=" + ValueText(key, value);
    }
    return text;
}

}  // namespace

std::string LogLine(const Json& entry) {
    std::string line = entry.value("time", "?") + " pid " + entry.value("pid", Json()).dump() +
                       " " + entry.value("call", "?") + "(" +
                       Pairs(entry.value("args", Json()), ", ") + ") -> ";
    const Json result = entry.value("result", Json());
    line += result.is_null() ? "no handle" : ValueText("result", result);
    if (entry.contains("out")) line += " " + Pairs(entry["out"], " ");
    if (entry.contains("error")) line += " (" + ValueText("error", entry["error"]) + ")";
    return line;
}

}  // namespace korvel::sim
