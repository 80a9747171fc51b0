#include "sim/target_id.h"

#include <cstdint>

namespace korvel::sim {

namespace {

// Length of the UTF-8 sequence that starts at `i`, or 0 when it is malformed.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i, uint32_t& code_point) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC2 ? 2
                                        : 0;
    if (length == 0 || i + length > text.size()) return 0;
    code_point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code_point = (code_point << 6) | (byte(i + k) & 0x3F);
    }
    bool overlong = (length == 3 && code_point < 0x800) || (length == 4 && code_point < 0x10000);
    bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
    if (overlong || surrogate || code_point > 0x10FFFF) return 0;
    return length;
}

}  // namespace

std::optional<std::string> TargetIdProblem(std::string_view id) {
    if (id.size() > kMaxTargetIdBytes) {
        return "is " + std::to_string(id.size()) + " bytes long (at most " +
               std::to_string(kMaxTargetIdBytes) + ")";
    }
    for (std::size_t i = 0; i < id.size();) {
        uint32_t code_point = 0;
        std::size_t length = Utf8SequenceLength(id, i, code_point);
        if (length == 0) return "is not valid UTF-8 (byte " + std::to_string(i + 1) + ")";
        if (code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F)) {
            return "holds a control character (byte " + std::to_string(i + 1) + ")";
        }
        i += length;
    }
    return std::nullopt;
}

}  // namespace korvel::sim
