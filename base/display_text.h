// Texts from files, the call log, arguments or a unit, made safe to print on a terminal: a
// hostile file must not be able to send escape sequences through a message or a listing.
#ifndef KORVEL_BASE_DISPLAY_TEXT_H
#define KORVEL_BASE_DISPLAY_TEXT_H

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace korvel::base {

// Characters kept of a text put into a message, so one bad file cannot flood the terminal.
inline constexpr std::size_t kDisplayTextChars = 100;
// For a whole message line whose parts were shortened where they were put in.
inline constexpr std::size_t kWholeText = std::numeric_limits<std::size_t>::max();

// One UTF-8 character at the start of a text: its length in bytes (1..4) and code point, or
// length 0 when the bytes are not well-formed UTF-8 (a stray byte, a lead byte C0, C1 or F5..FF,
// an overlong form, a surrogate, past U+10FFFF, cut short).
struct Utf8Char {
    std::size_t length = 0;
    char32_t code_point = 0;
};
Utf8Char DecodeUtf8(std::string_view text);

// Columns of a shown text, for lining up tables: its characters, not its bytes.
std::size_t DisplayWidth(std::string_view shown);

// C0, DEL and C1.
bool IsControlCharacter(char32_t code_point);

// `text` with control characters, line separators, direction overrides and bytes that are not
// UTF-8 written as escapes (\n, \t, \x1b, \u009b, \u202e, \xff), and cut with "..." after
// `max_chars` characters. Backslashes stay as they are, so ordinary texts show unchanged.
std::string DisplayText(std::string_view text, std::size_t max_chars = kDisplayTextChars);

// An error message as the tools print it: one line, nothing a terminal would act on, and not
// shortened again (its parts were where they were put in).
std::string MessageLine(std::string_view message);

}  // namespace korvel::base

#endif
