/*
 * Converts unit faults between their typed form and UnitFault, and decides when one fault takes
 * the place of another. ParseUnitFault tries the plain names, then the counted busy form, then
 * FUNCTION[:INDEX]=CODE, and reports bad text as std::invalid_argument, which SetFaults turns into
 * a ToolError. FormatUnitFault writes the same three forms.
 */
#include "sim/unit_fault.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "sim/ascii_text.h"
#include "sim/word_text.h"

namespace korvel::sim {

namespace {

// Used in both directions. Kind::kCode is absent because its text is built from the function and
// the code, and FormatUnitFault takes any kind not found here as a code fault.
constexpr std::array<std::pair<std::string_view, UnitFault::Kind>, 4> kKindNames = {{
    {"busy", UnitFault::Kind::kBusy},
    {"wrong-mode", UnitFault::Kind::kWrongMode},
    {"unopenable", UnitFault::Kind::kUnopenable},
    {"drop-writes", UnitFault::Kind::kDropWrites},
}};

constexpr std::string_view kCountedBusyPrefix = "busy:";

// Expects text that starts with kCountedBusyPrefix: from "busy:3" it takes "3" and returns a kBusy
// fault with busy_calls 3. Plain "busy" leaves busy_calls empty.
UnitFault CountedBusy(std::string_view text) {
    std::string_view count_text = text.substr(kCountedBusyPrefix.size());
    uint64_t count = 0;
    try {
        count = ParseUnsigned(count_text, UINT32_MAX);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument("fault " + Quoted(text) + ": call count " + e.what());
    }
    if (count == 0) {
        throw std::invalid_argument("fault " + Quoted(text) +
                                    ": call count 0 is no fault (at least 1)");
    }
    UnitFault fault;
    fault.kind = UnitFault::Kind::kBusy;
    fault.busy_calls = static_cast<uint32_t>(count);
    return fault;
}

}  // namespace

// Except for codes, the kind alone decides, so "busy" and "busy:3" replace each other. Code faults
// must match in call and setting index, while the code itself does not count: a fault without an
// index and one for index 3 of the same function can stand side by side.
bool UnitFault::Replaces(const UnitFault& other) const {
    if (kind != other.kind) return false;
    return kind != Kind::kCode || (call == other.call && setting_index == other.setting_index);
}

UnitFault ParseUnitFault(std::string_view text) {
    for (const auto& [name, kind] : kKindNames) {
        if (text == name) {
            UnitFault fault;
            fault.kind = kind;
            return fault;
        }
    }
    // Must come before the search for '=', or "busy:3" would be reported as an unknown fault.
    if (text.starts_with(kCountedBusyPrefix)) return CountedBusy(text);
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        throw std::invalid_argument(
            "unknown fault " + Quoted(text) +
            " (busy, busy:K, wrong-mode, unopenable, drop-writes or FUNCTION[:INDEX]=CODE)");
    }
    std::string_view target = text.substr(0, equals);
    std::string_view code_text = text.substr(equals + 1);
    std::optional<uint8_t> setting_index;
    std::size_t colon = target.find(':');
    // Without a colon `colon` is npos and substr takes the whole target, so "ReadStatus=5" gives
    // function "ReadStatus" and no index. In "FUNCTION:3=5" the function ends at the colon and 3
    // is parsed further down.
    std::string_view function = target.substr(0, colon);

    std::optional<LibraryCall> call = CallFromName(function);
    if (!call)
        throw std::invalid_argument("fault " + Quoted(text) + ": unknown function " +
                                    Quoted(function));
    if (!AnswersResultCode(*call)) {
        throw std::invalid_argument("fault " + Quoted(text) + ": " + std::string(CallName(*call)) +
                                    " answers a handle, not a code (use unopenable)");
    }
    if (colon != std::string_view::npos) {
        if (!TakesSettingIndex(*call)) {
            throw std::invalid_argument("fault " + Quoted(text) + ": " +
                                        std::string(CallName(*call)) + " takes no setting index");
        }
        try {
            setting_index = static_cast<uint8_t>(ParseUnsigned(target.substr(colon + 1), 255));
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument("fault " + Quoted(text) + ": setting index " + e.what());
        }
    }
    int32_t code = 0;
    try {
        code = ParseSigned32(code_text);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument("fault " + Quoted(text) + ": code " + e.what());
    }
    if (code == 0) throw std::invalid_argument("fault " + Quoted(text) + ": code 0 is no fault");
    // The values follow the order of UnitFault's fields. busy_calls has to stay empty, since
    // FormatUnitFault looks at it first.
    return UnitFault{UnitFault::Kind::kCode, *call, setting_index, code, std::nullopt};
}

std::string FormatUnitFault(const UnitFault& fault) {
    // Comes before the table, because a counted busy fault also has kind kBusy and would be
    // written as plain "busy" there, losing its count.
    if (fault.busy_calls)
        return std::string(kCountedBusyPrefix) + std::to_string(*fault.busy_calls);
    for (const auto& [name, kind] : kKindNames) {
        if (fault.kind == kind) return std::string(name);
    }
    // CallFromName accepts the shortened name, so the text can be parsed again.
    std::string text(CallName(fault.call).substr(7));  // without "Korvel_"
    // to_string widens the uint8_t to int, so index 3 is written as the digit and not as a control
    // character.
    if (fault.setting_index) text += ":" + std::to_string(*fault.setting_index);
    return text + "=" + std::to_string(fault.code);
}

}  // namespace korvel::sim
