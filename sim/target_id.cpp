#include "sim/target_id.h"

#include "base/display_text.h"

namespace korvel::sim {

std::optional<std::string> TargetIdProblem(std::string_view id) {
    if (id.size() > kMaxTargetIdBytes) {
        return "is " + std::to_string(id.size()) + " bytes long (at most " +
               std::to_string(kMaxTargetIdBytes) + ")";
    }
    for (std::size_t i = 0; i < id.size();) {
        const base::Utf8Char c = base::DecodeUtf8(id.substr(i));
        if (c.length == 0) return "is not valid UTF-8 (byte " + std::to_string(i + 1) + ")";
        if (base::IsControlCharacter(c.code_point)) {
            return "holds a control character (byte " + std::to_string(i + 1) + ")";
        }
        i += c.length;
    }
    return std::nullopt;
}

}  // namespace korvel::sim
