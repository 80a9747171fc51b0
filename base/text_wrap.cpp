#include "base/text_wrap.h"

#include <algorithm>

#include "base/display_text.h"

namespace korvel::base {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// `lines`, the first after `first`, the others after `indent` spaces.
std::string Indented(std::string_view first, std::size_t indent,
                     const std::vector<std::string>& lines) {
    if (lines.empty()) return std::string(first) + "\n";
    std::string text = std::string(first) + lines.front() + "\n";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        text += std::string(indent, ' ') + lines[i] + "\n";
    }
    return text;
}

std::size_t Room(std::size_t width, std::size_t used) {
    return width > used ? width - used : 1;
}

std::string WrapLine(std::string_view line, std::size_t width) {
    const std::size_t lead = line.find_first_not_of(' ');
    if (lead == kNone) return "\n";
    std::size_t start = lead;
    // A row of a table (an indented line whose first word two spaces follow) or a labelled
    // line ("Example: ...") goes on under its text.
    const std::size_t gap = line.find(' ', lead);
    if (gap != kNone) {
        const bool row = lead > 0 && line.substr(gap).starts_with("  ");
        const bool labelled = lead == 0 && line[gap - 1] == ':';
        if (row || labelled) start = std::min(line.find_first_not_of(' ', gap), line.size());
    }
    const std::string_view first = line.substr(0, start);
    const std::size_t indent = DisplayWidth(first);
    return Indented(first, indent, WrapWords(line.substr(start), Room(width, indent)));
}

}  // namespace

std::vector<std::string> WrapWords(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t line_width = 0;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == kNone) break;
        text.remove_prefix(start);
        const std::string_view word = text.substr(0, text.find(' '));
        text.remove_prefix(word.size());
        const std::size_t word_width = DisplayWidth(word);
        if (!line.empty() && line_width + 1 + word_width > width) {
            lines.push_back(line);
            line.clear();
            line_width = 0;
        }
        if (!line.empty()) {
            line += ' ';
            ++line_width;
        }
        line += word;
        line_width += word_width;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string WrapLines(std::string_view text, std::size_t width) {
    std::string wrapped;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        wrapped += WrapLine(text.substr(0, end), width);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return wrapped;
}

std::string TwoColumns(std::string_view left, std::string_view right, std::size_t column,
                       std::size_t width) {
    const std::vector<std::string> lines = WrapWords(right, Room(width, column));
    if (lines.empty()) return std::string(left) + "\n";
    const std::size_t left_width = DisplayWidth(left);
    if (left_width + 2 <= column) {
        return Indented(std::string(left) + std::string(column - left_width, ' '), column, lines);
    }
    return std::string(left) + "\n" + Indented(std::string(column, ' '), column, lines);
}

}  // namespace korvel::base
