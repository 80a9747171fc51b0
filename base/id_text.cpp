/*
 * Checks a name's byte length first, then walks it character by character and words the first
 * problem found; an empty name passes.
 */
#include "base/id_text.h"

#include "base/display_text.h"

namespace korvel::base {

std::optional<std::string> IdTextProblem(std::string_view id, std::size_t most_bytes) {
    if (id.size() > most_bytes) {
        return "is " + std::to_string(id.size()) + " bytes long (at most " +
               std::to_string(most_bytes) + ")";
    }
    for (std::size_t i = 0; i < id.size();) {
        const Utf8Char c = DecodeUtf8(id.substr(i));
        if (c.length == 0) return "is not valid UTF-8 (byte " + std::to_string(i + 1) + ")";
        if (IsControlCharacter(c.code_point)) {
            return "holds a control character (byte " + std::to_string(i + 1) + ")";
        }
        // DecodeUtf8 gave 1 to 4 here, since 0 has already returned, so the loop moves on and
        // ends.
        i += c.length;
    }
    return std::nullopt;
}

}  // namespace korvel::base
