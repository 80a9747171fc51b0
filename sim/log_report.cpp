#include "sim/log_report.h"

#include "base/display_text.h"

namespace korvel::sim {

namespace {

using Json = nlohmann::ordered_json;

// The log is a file anyone with the bench's folder may have written: every text from it is
// shown safe for a terminal and shortened.
std::string Shown(const std::string& text) {
    return base::DisplayText(text);
}

// Texts the caller gave (target IDs) in quotes, so blanks and empty texts show.
std::string ValueText(const std::string& key, const Json& value) {
    if (value.is_string() && key != "target_id") return Shown(value.get<std::string>());
    return Shown(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::string Pairs(const Json& object, const char* separator) {
    std::string text;
    if (!object.is_object()) return text;
    for (const auto& [key, value] : object.items()) {
        if (!text.empty()) text += separator;
        text += Shown(key) + "=" + ValueText(key, value);
    }
    return text;
}

// A field that should be a text; anything else is shown as JSON.
std::string TextField(const Json& entry, const char* key) {
    const Json value = entry.value(key, Json("?"));
    return value.is_string() ? Shown(value.get<std::string>()) : ValueText(key, value);
}

}  // namespace

std::string LogLine(const Json& entry) {
    std::string line =
        TextField(entry, "time") + " pid " + ValueText("pid", entry.value("pid", Json())) + " " +
        TextField(entry, "call") + "(" + Pairs(entry.value("args", Json()), ", ") + ") -> ";
    const Json result = entry.value("result", Json());
    line += result.is_null() ? "no handle" : ValueText("result", result);
    if (entry.contains("out")) line += " " + Pairs(entry["out"], " ");
    if (entry.contains("error")) line += " (" + ValueText("error", entry["error"]) + ")";
    return line;
}

}  // namespace korvel::sim
