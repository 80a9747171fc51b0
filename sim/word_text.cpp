/*
 * Converts numbers, words and firmware versions between text and integers. The parsers accept a
 * text only as a whole and throw std::invalid_argument quoting it, so blanks or trailing
 * characters are errors. ParseFirmware and FormatFirmware share one layout, the first part in the
 * top byte, and what FormatFirmware writes parses back to the same word.
 */
#include "sim/word_text.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "sim/ascii_text.h"

namespace korvel::sim {

uint64_t ParseUnsigned(std::string_view text, uint64_t max) {
    int base = 10;
    std::string_view digits = text;
    // from_chars takes no base prefix, so it is cut off here. A bare "0x" is too short for this
    // branch and fails as decimal, because parsing stops at the x.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'b' || digits[1] == 'B')) {
        base = 2;
        digits.remove_prefix(2);
    }
    uint64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // This test comes before the range test: on overflow from_chars still moves `end` past all the
    // digits, so a long run of digits is reported as out of range, but the same run followed by
    // "z" as not a number.
    if (digits.empty() || error == std::errc::invalid_argument ||
        end != digits.data() + digits.size()) {
        throw std::invalid_argument(Quoted(text) + " is not a number");
    }
    if (error == std::errc::result_out_of_range || value > max) {
        throw std::invalid_argument(Quoted(text) + " is out of range (at most " +
                                    std::to_string(max) + ")");
    }
    return value;
}

int32_t ParseSigned32(std::string_view text) {
    if (!text.empty() && text[0] == '-') {
        // INT32_MIN has the magnitude 2147483648, one more than INT32_MAX. It is negated in 64
        // bits, where it fits. A second sign, as in "--5", is refused by the unsigned parse.
        uint64_t magnitude = ParseUnsigned(text.substr(1), uint64_t{INT32_MAX} + 1);
        return static_cast<int32_t>(-static_cast<int64_t>(magnitude));
    }
    return static_cast<int32_t>(ParseUnsigned(text, INT32_MAX));
}

std::string FormatWord(uint32_t word) {
    // "0x", eight digits and the closing NUL make 11.
    char text[11];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(word));
    return text;
}

uint32_t ParseFirmware(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        // Empty parts are kept, so "1.2." yields three parts and fails below on the empty last
        // one.
        std::size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() != 3 && parts.size() != 4) {
        throw std::invalid_argument(Quoted(text) + " is not a version X.Y.Z");
    }
    uint32_t word = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        uint32_t part = 0;
        const char* first = parts[i].data();
        const char* last = first + parts[i].size();
        auto [end, error] = std::from_chars(first, last, part);
        if (parts[i].empty() || error != std::errc() || end != last) {
            throw std::invalid_argument(Quoted(text) + " is not a version X.Y.Z");
        }
        if (part > 255) {
            throw std::invalid_argument(Quoted(text) + ": each part must be 0..255");
        }
        // Shifts run 24, 16, 8, 0: "1.2.3" becomes 0x01020300, the low byte staying 0 without a
        // fourth part.
        word |= part << (24 - 8 * i);
    }
    return word;
}

std::string FormatFirmware(uint32_t release_word) {
    std::string text = std::to_string(release_word >> 24) + "." +
                       std::to_string((release_word >> 16) & 0xFF) + "." +
                       std::to_string((release_word >> 8) & 0xFF);
    if ((release_word & 0xFF) != 0) text += "." + std::to_string(release_word & 0xFF);
    return text;
}

}  // namespace korvel::sim
