#include "base/text_pattern.h"

namespace korvel::base {

namespace {

struct Hole {
    char kind;
    bool kept;
    std::size_t least;
};

bool Takes(char kind, char c) {
    switch (kind) {
        case '#':
            return c >= '0' && c <= '9';
        case 'w':
            return c != ' ';
        case ':':
            return c != ':';
        default:
            return true;
    }
}

std::optional<Hole> HoleAt(std::string_view pattern) {
    if (pattern.size() >= 2 && pattern.substr(0, 2) == "{}") return Hole{'.', true, 1};
    if (pattern.size() < 3 || pattern[0] != '{' || pattern[2] != '}') return std::nullopt;
    switch (pattern[1]) {
        case '*':
            return Hole{'.', true, 0};
        case '-':
            return Hole{'.', false, 0};
        case '#':
        case 'w':
        case ':':
            return Hole{pattern[1], true, 1};
        default:
            return std::nullopt;
    }
}

bool Match(std::string_view text, std::string_view pattern, std::vector<std::string>& pieces) {
    if (pattern.empty()) return text.empty();
    const std::optional<Hole> hole = HoleAt(pattern);
    if (!hole) {
        return !text.empty() && text.front() == pattern.front() &&
               Match(text.substr(1), pattern.substr(1), pieces);
    }
    const std::string_view rest = pattern.substr(pattern[1] == '}' ? 2 : 3);
    std::size_t most = 0;
    while (most < text.size() && Takes(hole->kind, text[most])) ++most;
    for (std::size_t length = most + 1; length-- > hole->least;) {
        const std::size_t kept = pieces.size();
        if (hole->kept) pieces.emplace_back(text.substr(0, length));
        if (Match(text.substr(length), rest, pieces)) return true;
        pieces.resize(kept);
    }
    return false;
}

}  // namespace

std::optional<std::vector<std::string>> MatchPattern(std::string_view text,
                                                     std::string_view pattern) {
    std::vector<std::string> pieces;
    if (!Match(text, pattern, pieces)) return std::nullopt;
    return pieces;
}

}  // namespace korvel::base
