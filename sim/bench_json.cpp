/*
 * Turns the bench file's text into a Bench and back. BenchFromJson parses under a depth limit,
 * then ReadBench checks the top level and passes each unit to ReadUnit, which reads its members
 * through WithMember. Problems in the content travel up as std::invalid_argument, gaining the key
 * and the unit's number on the way, and leave as BenchFormatError. UnitToJson and BenchToJson
 * write the same keys that the reader accepts, so both sides have to change together.
 */
#include "sim/bench_json.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "base/bounded_json.h"
#include "base/display_text.h"
#include "sim/ascii_text.h"
#include "sim/bench_format_error.h"
#include "sim/target_id.h"
#include "sim/unit_model.h"
#include "sim/word_text.h"

namespace korvel::sim {

namespace {

using Json = nlohmann::ordered_json;

// Written to each file and compared on reading: after a change here, files that state the former
// number are refused.
constexpr int kFormatVersion = 1;
// A bench nests four levels; a deeper file is damaged, and quoting it back in an error would
// recurse once per level.
constexpr int kMaxDepth = 16;
// One minute; ReadUnit refuses a longer latency_ms.
constexpr uint32_t kMaxLatencyMs = 60000;

// Has to list each key that ReadUnit reads and UnitToJson writes. A key that is written but
// missing here would make the bench unreadable at the next load.
constexpr std::array<std::string_view, 10> kUnitKeys = {
    "serial",    "model",       "target_id", "words",  "pending",
    "preset_no", "status_word", "firmware",  "faults", "latency_ms",
};
constexpr std::array<std::string_view, 3> kBenchKeys = {"format", "next_serial", "units"};

// A value from the file as an error quotes it: JSON, shortened and safe for a terminal.
std::string Shown(const Json& value) {
    return base::DisplayText(value.dump());
}

// Takes a JSON number or a text that ParseUnsigned understands; FormatWord's texts come back this
// way. The parser marks integers without a minus sign as unsigned, so -1 and 1.0 both end at the
// last throw. `max` also protects the callers' casts to narrower types.
uint64_t ReadUnsigned(const Json& value, uint64_t max) {
    if (value.is_number_unsigned()) {
        uint64_t number = value.get<uint64_t>();
        if (number > max) throw std::invalid_argument(Shown(value) + " is out of range");
        return number;
    }
    if (value.is_string()) return ParseUnsigned(value.get<std::string>(), max);
    throw std::invalid_argument(Shown(value) + " is not a number");
}

int32_t ReadSigned32(const Json& value) {
    if (value.is_number_integer()) {
        int64_t number = value.get<int64_t>();
        if (number < INT32_MIN || number > INT32_MAX) {
            throw std::invalid_argument(Shown(value) + " is out of range");
        }
        return static_cast<int32_t>(number);
    }
    if (value.is_string()) return ParseSigned32(value.get<std::string>());
    throw std::invalid_argument(Shown(value) + " is not a number");
}

// The reference points into `value`, so it must not outlive the document.
const std::string& ReadString(const Json& value) {
    if (!value.is_string()) throw std::invalid_argument(Shown(value) + " is not a text");
    return value.get_ref<const std::string&>();
}

// A field left out silently keeps its default, so without this check a misspelt key would look
// like an absent one and its value would be lost.
void RejectUnknownKeys(const Json& object, const auto& known) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            throw std::invalid_argument("unknown field " + Quoted(key));
        }
    }
}

// Runs `read` on the member `key`, if present, naming the key in any error.
template <typename Read>
void WithMember(const Json& object, const char* key, Read read) {
    // An absent key is no error here: `read` does not run and the caller's default stands. A key
    // that is required needs its own check, as "model" has in ReadUnit.
    auto found = object.find(key);
    if (found == object.end()) return;
    try {
        read(*found);
    } catch (const std::invalid_argument& e) {
        // The prefixes add up: a bad word in the second unit is reported as "unit 2: words: ..."
        // once ReadBench has added its part.
        throw std::invalid_argument(std::string(key) + ": " + e.what());
    }
}

BenchUnit ReadUnit(const Json& object) {
    if (!object.is_object()) throw std::invalid_argument("not an object");
    RejectUnknownKeys(object, kUnitKeys);
    // The model is read before the other members because it decides the fresh unit they overwrite,
    // and which setting indexes and preset the unit has. WithMember would pass over a missing
    // model, so that is caught here and `*model` below has a value.
    auto model_member = object.find("model");
    if (model_member == object.end()) throw std::invalid_argument("model: missing");
    std::optional<UnitModel> model;
    WithMember(object, "model", [&](const Json& value) {
        model = ModelFromName(ReadString(value));
        if (!model) throw std::invalid_argument("unknown model " + Shown(value));
    });
    BenchUnit unit = BenchUnit::Fresh(*model);

    WithMember(object, "serial", [&](const Json& value) {
        unit.serial = ReadUnsigned(value, UINT32_MAX);
        // ReadBench takes serial 0 to mean that the unit stated none, so a written 0 must not get
        // that far.
        if (unit.serial == 0) throw std::invalid_argument("0 is not a serial");
    });
    WithMember(object, "target_id", [&](const Json& value) {
        unit.target_id = ReadString(value);
        if (auto problem = TargetIdProblem(unit.target_id)) {
            throw std::invalid_argument(Shown(value) + " " + *problem);
        }
    });
    WithMember(object, "words", [&](const Json& value) {
        if (!value.is_array() || value.size() > unit.words.size()) {
            throw std::invalid_argument("expected a list of at most " +
                                        std::to_string(unit.words.size()) + " words");
        }
        // A shorter list sets the first words and leaves the rest at the fresh unit's values: two
        // entries change words[0] and words[1].
        for (std::size_t i = 0; i < value.size(); ++i) {
            unit.words[i] = static_cast<uint32_t>(ReadUnsigned(value[i], UINT32_MAX));
        }
    });
    WithMember(object, "pending", [&](const Json& value) {
        if (!value.is_object()) throw std::invalid_argument("expected {\"INDEX\": WORD, ...}");
        for (const auto& [key, word] : value.items()) {
            // The limit of 255 lets the index fit uint8_t. Without it, 256 would wrap to 0 and
            // could pass the check below as another setting.
            auto index = static_cast<uint8_t>(ParseUnsigned(key, 255));
            if (!unit.HasSettingIndex(index)) {
                throw std::invalid_argument("no setting index " + base::DisplayText(key) +
                                            " on a " + std::string(ModelName(unit.model)));
            }
            unit.pending[index] = static_cast<uint32_t>(ReadUnsigned(word, UINT32_MAX));
        }
    });
    WithMember(object, "preset_no", [&](const Json& value) {
        // Older files give every model one; a model without presets keeps its 1.
        const int32_t preset_no = ReadSigned32(value);
        if (HasPreset(unit.model)) unit.preset_no = preset_no;
    });
    WithMember(object, "status_word", [&](const Json& value) {
        unit.status_word = static_cast<uint32_t>(ReadUnsigned(value, UINT32_MAX));
    });
    WithMember(object, "firmware", [&](const Json& value) {
        // A text goes to ParseFirmware, the counterpart of FormatFirmware, so the raw release word
        // has to be given as a JSON number.
        unit.release_word = value.is_string()
                                ? ParseFirmware(value.get<std::string>())
                                : static_cast<uint32_t>(ReadUnsigned(value, UINT32_MAX));
    });
    WithMember(object, "faults", [&](const Json& value) {
        if (!value.is_array()) throw std::invalid_argument("expected a list of faults");
        for (const Json& fault : value) unit.AddFault(ParseUnitFault(ReadString(fault)));
    });
    WithMember(object, "latency_ms", [&](const Json& value) {
        unit.latency_ms = static_cast<uint32_t>(ReadUnsigned(value, kMaxLatencyMs));
    });
    return unit;
}

Bench ReadBench(const Json& document) {
    if (!document.is_object()) throw std::invalid_argument("expected an object with \"units\"");
    RejectUnknownKeys(document, kBenchKeys);
    // A file without "format" is read as the current one.
    WithMember(document, "format", [&](const Json& value) {
        if (value != kFormatVersion) {
            throw std::invalid_argument(Shown(value) + " is not a format this build reads (" +
                                        std::to_string(kFormatVersion) + ")");
        }
    });
    uint64_t next_serial = 1;
    WithMember(document, "next_serial", [&](const Json& value) {
        // One past the last serial is allowed, as a bench that has given out all its serials
        // stores that value.
        next_serial = ReadUnsigned(value, Bench::kLastSerial + 1);
    });
    auto units_member = document.find("units");
    if (units_member == document.end() || !units_member->is_array()) {
        throw std::invalid_argument("units: expected a list of units");
    }

    Bench::UnitList units;
    for (std::size_t i = 0; i < units_member->size(); ++i) {
        try {
            units.push_back(ReadUnit((*units_member)[i]));
        } catch (const std::invalid_argument& e) {
            // Units count from 1 in messages, so the first in the list is "unit 1".
            throw std::invalid_argument("unit " + std::to_string(i + 1) + ": " + e.what());
        }
    }
    // A hand-written unit may leave out its serial: give it the next free one.
    uint64_t highest = 0;
    for (const BenchUnit& unit : units) highest = std::max(highest, unit.serial);
    // A next_serial that is missing or too low is raised past the highest serial in use. With
    // next_serial 3 and units of serial 5, none and none, it becomes 6, the two units get 6 and 7,
    // and 8 is left as the next.
    next_serial = std::max(next_serial, highest + 1);
    for (BenchUnit& unit : units) {
        if (unit.serial == 0) unit.serial = next_serial++;
    }
    // The constructor still refuses duplicate serials. It also refuses a serial past the range,
    // which the loop above gives out when kLastSerial is taken and another unit has none.
    return Bench(std::move(units), next_serial);
}

// Line and column (from 1) of the byte after the first `offset` bytes.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset) {
    // An error at the end of the input may point past the last byte; the clamp keeps the loop
    // inside the text.
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    return {line, offset - line_start + 1};
}

// The parser's reason without its "[json.exception...] parse error at ...: " preamble.
std::string ParseReason(const nlohmann::json::exception& e) {
    std::string what = e.what();
    std::size_t colon = what.find(": ");
    if (colon == std::string::npos) colon = what.find("] ");  // out_of_range has no position
    // Both markers are two characters long, so one offset skips either; a message with neither is
    // kept whole.
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    // The reason ends with the text last read, which may be long or hold anything.
    return base::DisplayText(reason, 2 * base::kDisplayTextChars);
}

}  // namespace

Bench BenchFromJson(std::string_view text) {
    Json document;
    try {
        document = base::ParseBoundedJson(text, kMaxDepth).value;
    } catch (const base::JsonTooDeep& e) {
        throw BenchFormatError(e.what());
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts the byte it stopped at; point at that byte.
        auto [line, column] = LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1);
        throw BenchFormatError(ParseReason(e), line, column);
    } catch (const nlohmann::json::out_of_range& e) {
        // A number too large for a double, e.g. 1e400; the parser gives no position.
        throw BenchFormatError(ParseReason(e));
    }
    try {
        return ReadBench(document);
    } catch (const std::invalid_argument& e) {
        throw BenchFormatError(e.what());
    }
}

nlohmann::ordered_json UnitToJson(const BenchUnit& unit) {
    Json words = Json::array();
    for (uint32_t word : unit.words) words.push_back(FormatWord(word));
    Json pending = Json::object();
    // JSON keys are texts, so setting index 12 is stored under "12"; ReadUnit parses it back.
    for (const auto& [index, word] : unit.pending)
        pending[std::to_string(index)] = FormatWord(word);
    Json faults = Json::array();
    for (const UnitFault& fault : unit.faults) faults.push_back(FormatUnitFault(fault));

    Json object;
    object["serial"] = unit.serial;
    object["model"] = ModelName(unit.model);
    object["target_id"] = unit.target_id;
    object["words"] = std::move(words);
    object["pending"] = std::move(pending);
    // Only a model with presets has a preset number; the others leave the key out.
    if (HasPreset(unit.model)) object["preset_no"] = unit.preset_no;
    object["status_word"] = FormatWord(unit.status_word);
    object["firmware"] = FormatFirmware(unit.release_word);
    object["faults"] = std::move(faults);
    object["latency_ms"] = unit.latency_ms;
    return object;
}

std::string BenchToJson(const Bench& bench) {
    Json units = Json::array();
    for (const BenchUnit& unit : bench.Units()) units.push_back(UnitToJson(unit));
    Json document;
    document["format"] = kFormatVersion;
    // Stored rather than worked out from the units: after the unit with the highest serial is
    // removed, the remaining ones no longer show that its serial was given.
    document["next_serial"] = bench.NextSerial();
    document["units"] = std::move(units);
    return document.dump(2) + "\n";
}

}  // namespace korvel::sim
