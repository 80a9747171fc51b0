// JSON from files another user may have shaped: parsed in time linear in the text, with the
// nesting depth bounded (a deeper file is damaged, and quoting it back in an error would recurse
// once per level). nlohmann's parser callback cannot do this: after every value that closes it
// searches the enclosing list for dropped values, quadratic in a long list.
#ifndef KORVEL_BASE_BOUNDED_JSON_H
#define KORVEL_BASE_BOUNDED_JSON_H

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvel::base {

class JsonTooDeep : public std::runtime_error {
  public:
    explicit JsonTooDeep(int max_depth);
};

struct BoundedJson {
    nlohmann::ordered_json value;
    // The first key an object holds twice (the value keeps the last, as nlohmann's parser does).
    std::optional<std::string> duplicated_key;
};

// Throws JsonTooDeep, and nlohmann's parse_error and out_of_range as its parse does.
BoundedJson ParseBoundedJson(std::string_view text, int max_depth);

}  // namespace korvel::base

#endif
