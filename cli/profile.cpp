#include "cli/profile.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "base/bounded_json.h"
#include "base/display_text.h"
#include "commands/command_error.h"
#include "commands/field_text.h"
#include "commands/layout_lookup.h"
#include "device/korvel_contract.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

using Json = nlohmann::ordered_json;

// A profile nests two levels; a deeper one is damaged, and printing it back in an error would
// recurse once per level.
constexpr int kMaxDepth = 16;

// A value from the file as an error quotes it: JSON, shortened and safe for a terminal.
std::string Shown(const Json& value) {
    return base::DisplayText(value.dump());
}

class ProfileParser {
  public:
    explicit ProfileParser(const std::string& source) : source_(source) {}

    Profile Parse(std::string_view text) {
        const Json root = ParseJson(text);
        if (!root.is_object()) Fail("a profile is a JSON object with model, preset and fields");
        // Refusing unknown keys means a misspelt "presets" is reported; otherwise the profile
        // would pass as one without a preset.
        for (const auto& [key, value] : root.items()) {
            if (key != "model" && key != "preset" && key != "fields") {
                Fail("unknown key \"" + base::DisplayText(key) +
                     "\"; a profile holds model, preset and fields");
            }
        }
        const ModelLayout& model = Model(root);
        // The profile only points at the layout and doesn't own it. Its FieldValues must start
        // with nothing set, because ReadFields takes a value already there for a repeated field.
        Profile profile{&model, Preset(root, model), FieldValues(model)};
        ReadFields(root, profile.fields);
        return profile;
    }

  private:
    [[noreturn]] void Fail(const std::string& message) const {
        throw CommandError(ExitCode::kFile, source_ + ": " + message);
    }

    // The Fail inside the try block throws a CommandError, which none of these handlers catches,
    // so its message leaves unchanged.
    Json ParseJson(std::string_view text) const {
        try {
            base::BoundedJson parsed = base::ParseBoundedJson(text, kMaxDepth);
            // The parser keeps only the last of two equal keys; a profile that has them is damaged.
            if (parsed.duplicated_key) {
                Fail("damaged profile: key \"" + base::DisplayText(*parsed.duplicated_key) +
                     "\" twice");
            }
            return std::move(parsed.value);
        } catch (const base::JsonTooDeep& e) {
            Fail(std::string("damaged profile: ") + e.what());
        } catch (const Json::parse_error& e) {
            Fail("damaged profile: " + WhereAndWhat(e.what()));
        } catch (const Json::out_of_range& e) {
            // A number too large for a double, e.g. 1e400; the parser gives no position.
            const std::string what = e.what();
            // Drops the library's bracketed prefix: "[json.exception.out_of_range.406] number
            // overflow" becomes "number overflow". The 2 skips the bracket and the space.
            const std::size_t at = what.find("] ");
            Fail("damaged profile: " + (at == std::string::npos ? what : what.substr(at + 2)));
        }
    }

    // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." keeps the part
    // from "line" on.
    static std::string WhereAndWhat(const std::string& what) {
        const std::size_t at = what.find("line ");
        // It ends with the text last read, which may be long or hold anything.
        return base::DisplayText(at == std::string::npos ? what : what.substr(at),
                                 2 * base::kDisplayTextChars);
    }

    // A lookup error is thrown again through Fail, so an unknown model name in a file counts as a
    // profile error and names the source.
    const ModelLayout& Model(const Json& root) const {
        const auto it = root.find("model");
        if (it == root.end() || !it->is_string()) Fail("\"model\" must name the model");
        try {
            return ModelByName(it->get<std::string>());
        } catch (const CommandError& e) {
            Fail(e.what());
        }
    }

    // A missing preset and a null one both mean none, and both are accepted for a model without
    // presets; any other value there is refused.
    std::optional<int32_t> Preset(const Json& root, const ModelLayout& model) const {
        const auto it = root.find("preset");
        if (it == root.end() || it->is_null()) return std::nullopt;
        if (!model.has_presets) Fail(std::string(model.name) + " has no presets");
        // The integer test comes first, so 2.0 and "2" are refused before get runs. An unsigned
        // number beyond int64 turns negative in get, as 18446744073709551615 becomes -1, and fails
        // the lower bound.
        if (!it->is_number_integer() || it->get<int64_t>() < 1 ||
            it->get<int64_t>() > kRimoPresetCount) {
            Fail("\"preset\" must be 1, 2 or 3, not " + Shown(*it));
        }
        return it->get<int32_t>();
    }

    void ReadFields(const Json& root, FieldValues& values) const {
        const auto it = root.find("fields");
        if (it == root.end() || !it->is_object() || it->empty()) {
            Fail("\"fields\" must be an object of one or more fields by name");
        }
        const ModelLayout& model = values.model();
        for (const auto& [name, value] : it->items()) {
            try {
                const FieldLayout& field = FieldByName(model, name);
                const std::size_t index = values.IndexOf(field);
                if (values.at(index)) Fail(std::string(field.name) + " is given twice");
                values.Set(index, Value(model, field, value));
            } catch (const CommandError& e) {
                if (e.code() == ExitCode::kFile) throw;
                Fail(e.what());
            }
        }
    }

    // Strings go through the text parser and integers through the range check; fractions,
    // booleans, null, arrays and objects are refused.
    int32_t Value(const ModelLayout& model, const FieldLayout& field, const Json& value) const {
        if (value.is_string()) return ParseFieldValue(model, field, value.get<std::string>());
        if (value.is_number_integer()) {
            // Beyond int64 the digits are out of every range; the parser says so in their words.
            if (value.is_number_unsigned() && value.get<uint64_t>() > INT64_MAX) {
                return ParseFieldValue(model, field, value.dump());
            }
            return CheckFieldValue(model, field, value.get<int64_t>());
        }
        Fail(std::string(field.name) + " must be a choice text or a number, not " + Shown(value));
    }

    // A reference, so the source string must outlive the parser; ParseProfile uses the parser as a
    // temporary within one statement.
    const std::string& source_;
};

}  // namespace

Profile ParseProfile(std::string_view text, const std::string& source) {
    return ProfileParser(source).Parse(text);
}

// Fields are written in layout order and unset ones are left out. If none is set, "fields" comes
// out empty, and ParseProfile refuses such a text.
std::string ProfileText(const FieldValues& values, std::optional<int32_t> preset) {
    const ModelLayout& model = values.model();
    Json fields = Json::object();
    // The mode is passed to UniqueChoiceText with each value; when the values don't give one, 0 is
    // used.
    const int32_t mode = values.VideoInputMode().value_or(0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!values.at(i)) continue;
        const FieldLayout& field = values.field(i);
        const int32_t value = *values.at(i);
        // Without a text that UniqueChoiceText can give, the plain number is written, which Value
        // reads back through its integer branch.
        const auto text =
            IsNumberField(field) ? std::nullopt : UniqueChoiceText(model, field, value, mode);
        fields[std::string(field.name)] = text ? Json(*text) : Json(value);
    }
    Json root = Json::object();
    root["model"] = model.name;
    // Written only for a model with presets, since Preset refuses a number for any other model.
    if (model.has_presets && preset) root["preset"] = *preset;
    root["fields"] = std::move(fields);
    return root.dump(2) + "\n";
}

}  // namespace korvel::cli
