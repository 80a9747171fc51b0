/*
 * Renders bench units as a text table, a detail page or JSON. Callers pass zero-based positions in
 * the bench's unit list, which must be valid for the bench passed with them; the output shows each
 * as position + 1. The table and the detail page go through the same helpers for faults, preset,
 * ID and model index, so a value reads alike in both.
 */
#include "sim/unit_report.h"

#include <algorithm>
#include <array>

#include "base/display_text.h"
#include "sim/bench_json.h"
#include "sim/word_text.h"

namespace korvel::sim {

namespace {

std::string FaultList(const BenchUnit& unit) {
    if (unit.faults.empty()) return "none";
    std::string text;
    for (const UnitFault& fault : unit.faults) {
        text += (text.empty() ? "" : ", ") + FormatUnitFault(fault);
    }
    return text;
}

std::string PresetText(const BenchUnit& unit) {
    return HasPreset(unit.model) ? std::to_string(unit.preset_no) : "-";
}

}  // namespace

// The closing quote is added after DisplayText, so it still stands at the end when DisplayText
// shortens a long ID.
std::string QuotedTargetId(std::string_view id) {
    std::string text = "\"";
    for (char c : id) {
        // A quote inside the ID must not pass for the closing one: A"B is shown as "A\"B". The
        // backslash is doubled so that it cannot be taken for such an escape.
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    // Loading refuses control characters in an ID; what else could reorder a line is escaped.
    return base::DisplayText(text) + "\"";
}

std::string ModelIndexName(const Bench& bench, std::size_t position) {
    return std::string(ModelName(bench.Units()[position].model)) + ":" +
           std::to_string(bench.IndexInModel(position));
}

nlohmann::ordered_json UnitReport(const Bench& bench, std::size_t position) {
    nlohmann::ordered_json report;
    report["unit"] = position + 1;
    report["index"] = bench.IndexInModel(position);
    nlohmann::ordered_json unit = UnitToJson(bench.Units()[position]);
    // ordered_json keeps keys in insertion order, so the two numbers set above stay in front of
    // the unit's own keys.
    for (auto& [key, value] : unit.items()) report[key] = std::move(value);
    return report;
}

std::string UnitTable(const Bench& bench, const std::vector<std::size_t>& positions) {
    using Row = std::array<std::string, 8>;
    std::vector<Row> rows = {
        {"UNIT", "MODEL:INDEX", "TARGET ID", "FIRMWARE", "STATUS", "PRESET", "LATENCY", "FAULTS"}};
    for (std::size_t position : positions) {
        const BenchUnit& unit = bench.Units()[position];
        rows.push_back({std::to_string(position + 1), ModelIndexName(bench, position),
                        QuotedTargetId(unit.target_id), FormatFirmware(unit.release_word),
                        FormatWord(unit.status_word), PresetText(unit),
                        std::to_string(unit.latency_ms) + " ms", FaultList(unit)});
    }
    Row::size_type columns = rows.front().size();
    // A column is as wide as its widest cell, heading included. DisplayWidth is used rather than
    // size() because an ID may hold UTF-8, where one character can take several bytes.
    std::array<std::size_t, 8> widths{};
    for (const Row& row : rows) {
        for (std::size_t c = 0; c < columns; ++c)
            widths[c] = std::max(widths[c], base::DisplayWidth(row[c]));
    }
    std::string text;
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < columns; ++c) {
            line += row[c];
            // The width is the column's maximum, so the subtraction cannot wrap below 0. In a UNIT
            // column 4 wide, "3" gets 4 - 1 + 2 = 5 blanks. The last column is left unpadded so
            // that lines have no trailing blanks.
            if (c + 1 < columns)
                line += std::string(widths[c] - base::DisplayWidth(row[c]) + 2, ' ');
        }
        text += line + "\n";
    }
    return text;
}

std::string UnitDetails(const Bench& bench, std::size_t position) {
    const BenchUnit& unit = bench.Units()[position];
    auto line = [](std::string_view label, const std::string& value) {
        std::string padded(label);
        // Values start after 12 characters, or one blank after a longer label: "unit" gets 8
        // blanks, "target ID" gets 3.
        padded.resize(std::max<std::size_t>(padded.size() + 1, 12), ' ');
        return padded + value + "\n";
    };
    std::string text = line("unit", std::to_string(position + 1)) +
                       line("serial", std::to_string(unit.serial)) +
                       line("model", ModelIndexName(bench, position)) +
                       line("target ID", QuotedTargetId(unit.target_id)) +
                       line("firmware", FormatFirmware(unit.release_word) + " (release word " +
                                            FormatWord(unit.release_word) + ")") +
                       line("status", FormatWord(unit.status_word));
    // The line is left out for a model without presets, where the table shows "-" to keep its
    // column filled.
    if (HasPreset(unit.model)) text += line("preset", PresetText(unit));
    for (std::size_t index = 0; index < unit.words.size(); ++index) {
        std::string value = FormatWord(unit.words[index]);
        // `pending` is keyed by word index. A word with an entry there shows both values, the one
        // in `words` first and the written one in brackets.
        auto pending = unit.pending.find(static_cast<uint8_t>(index));
        if (pending != unit.pending.end()) {
            value += " (written, not applied: " + FormatWord(pending->second) + ")";
        }
        text += line("word " + std::to_string(index), value);
    }
    return text + line("faults", FaultList(unit)) +
           line("latency", std::to_string(unit.latency_ms) + " ms");
}

}  // namespace korvel::sim
