/*
 * Turns arbitrary bytes into text that stays on one line when shown. DisplayText decodes one UTF-8
 * character at a time, copies the harmless ones, and writes controls, reordering characters and
 * undecodable bytes as escapes. DecodeUtf8 reports bad input as length 0, which callers must test
 * before advancing.
 */
#include "base/display_text.h"

#include <cstdio>

namespace korvel::base {

namespace {

std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;  // a continuation byte, C0/C1 (always overlong) or F5..FF (past U+10FFFF)
}

// Characters that reorder or break the displayed line without being C0 or C1 controls.
bool ChangesTheLine(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

std::string Escape(const char* format, unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Escaped(char32_t c) {
    switch (c) {
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            return Escape(c < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(c));
    }
}

}  // namespace

Utf8Char DecodeUtf8(std::string_view text) {
    if (text.empty()) return {};
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const std::size_t length = SequenceLength(byte(0));
    if (length == 0 || length > text.size()) return {};
    // The shift leaves the lead byte's payload bits: for length 3 the mask is 0x0F, so E2 82 AC
    // starts with 2 and ends as 0x20AC.
    char32_t code_point = length == 1 ? byte(0) : byte(0) & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return {};
        code_point = (code_point << 6) | (byte(k) & 0x3F);
    }
    // Two-byte overlong forms need no test, since SequenceLength refuses their lead bytes C0 and
    // C1.
    const bool overlong =
        (length == 3 && code_point < 0x800) || (length == 4 && code_point < 0x10000);
    const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
    if (overlong || surrogate || code_point > 0x10FFFF) return {};
    return {length, code_point};
}

std::size_t DisplayWidth(std::string_view shown) {
    std::size_t width = 0;
    // Counts the bytes that start a character, skipping continuation bytes; a double-width
    // character still counts as one.
    for (char c : shown) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return width;
}

bool IsControlCharacter(char32_t code_point) {
    return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
}

std::string DisplayText(std::string_view text, std::size_t max_chars) {
    std::string shown;
    shown.reserve(text.size());
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++chars) {
        // Tested only while text remains: with a limit of 3, "abc" stays whole and "abcd" becomes
        // "abc...". An escape counts as one character, so the result can be longer than the limit.
        if (chars == max_chars) return shown + "...";
        const Utf8Char c = DecodeUtf8(text.substr(i));
        if (c.length == 0) {
            shown += Escape("\\x%02x", static_cast<unsigned char>(text[i]));
            // Only one byte is skipped, so a valid character right after a broken sequence is
            // still decoded.
            ++i;
            continue;
        }
        if (IsControlCharacter(c.code_point) || ChangesTheLine(c.code_point)) {
            shown += Escaped(c.code_point);
        } else {
            shown.append(text.substr(i, c.length));
        }
        i += c.length;
    }
    return shown;
}

std::string MessageLine(std::string_view message) {
    return DisplayText(message, kWholeText);
}

}  // namespace korvel::base
