/*
 * Parses JSON through nlohmann's SAX interface and builds the tree itself, so that depth can be
 * limited and repeated keys noticed while reading. The parser calls the builder for each token:
 * Add places a value, Open and Close keep a stack of the containers being filled, and key selects
 * the member that the next value goes to. Errors leave as exceptions.
 */
#include "base/bounded_json.h"

#include <vector>

namespace korvel::base {

namespace {

using Json = nlohmann::ordered_json;

// Builds the document as the parser's own builder does, counting open objects and lists.
class BoundedBuilder : public nlohmann::json_sax<Json> {
  public:
    BoundedBuilder(Json& root, std::optional<std::string>& duplicated_key, int max_depth)
        : root_(root), duplicated_key_(duplicated_key), max_depth_(max_depth) {}

    bool null() override { return Add(nullptr) != nullptr; }
    bool boolean(bool value) override { return Add(value) != nullptr; }
    bool number_integer(number_integer_t value) override { return Add(value) != nullptr; }
    bool number_unsigned(number_unsigned_t value) override { return Add(value) != nullptr; }
    bool number_float(number_float_t value, const string_t&) override {
        return Add(value) != nullptr;
    }
    bool string(string_t& value) override { return Add(std::move(value)) != nullptr; }
    bool binary(binary_t& value) override { return Add(Json::binary(std::move(value))) != nullptr; }

    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    // operator[] creates a missing member or finds the existing one, so a repeated key's later
    // value overwrites the earlier. Only the first repeated key is recorded.
    bool key(string_t& name) override {
        Json& object = *open_.back();
        if (!duplicated_key_ && object.contains(name)) duplicated_key_ = name;
        next_member_ = &object[name];
        return true;
    }

    // A throw copies the static type, so without the casts callers could not catch parse_error or
    // out_of_range.
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // The parser hands over the exception it made; rethrow it with its own type.
        if (const auto* parse = dynamic_cast<const Json::parse_error*>(&error)) throw *parse;
        if (const auto* range = dynamic_cast<const Json::out_of_range*>(&error)) throw *range;
        throw error;
    }

  private:
    // Returns the value's address inside the tree, which Open needs in order to fill a container
    // in place.
    template <typename Value>
    Json* Add(Value&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(Json(std::forward<Value>(value)));
            return &parent.back();
        }
        *next_member_ = Json(std::forward<Value>(value));
        return next_member_;
    }

    bool Open(Json empty) {
        // The check comes before the push: with a limit of 2, [[1]] is accepted and the third
        // bracket of [[[1]]] throws. Plain values do not count.
        if (static_cast<int>(open_.size()) >= max_depth_) throw JsonTooDeep(max_depth_);
        open_.push_back(Add(std::move(empty)));
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    std::optional<std::string>& duplicated_key_;
    const int max_depth_;
    // Growing a list or object can move its elements. These pointers stay valid because a
    // container gets no new element while one of its children is still open.
    std::vector<Json*> open_;
    Json* next_member_ = nullptr;
};

}  // namespace

JsonTooDeep::JsonTooDeep(int max_depth)
    : std::runtime_error("nested deeper than " + std::to_string(max_depth) + " levels") {}

BoundedJson ParseBoundedJson(std::string_view text, int max_depth) {
    BoundedJson parsed;
    BoundedBuilder builder(parsed.value, parsed.duplicated_key, max_depth);
    // The returned flag needs no check: the callbacks give true or throw.
    Json::sax_parse(text.begin(), text.end(), &builder);
    return parsed;
}

}  // namespace korvel::base
