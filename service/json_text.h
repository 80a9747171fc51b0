#ifndef KORVEL_SERVICE_JSON_TEXT_H
#define KORVEL_SERVICE_JSON_TEXT_H

#include <nlohmann/json.hpp>
#include <string>

namespace korvel::service {

// One line of JSON. A unit's ID may hold bytes that are not UTF-8: they become U+FFFD instead
// of failing the answer.
inline std::string JsonText(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace korvel::service

#endif
