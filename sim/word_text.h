// Words, numbers and firmware versions as people write them on the bench.
#ifndef KORVEL_SIM_WORD_TEXT_H
#define KORVEL_SIM_WORD_TEXT_H

#include <cstdint>
#include <string>
#include <string_view>

namespace korvel::sim {

// Decimal, 0x hexadecimal or 0b binary, up to `max`. Throws std::invalid_argument saying why.
uint64_t ParseUnsigned(std::string_view text, uint64_t max);

// A signed 32-bit number, decimal (with optional '-') or 0x hexadecimal.
int32_t ParseSigned32(std::string_view text);

// "0x0000ffff": lower case, as korvelctl writes words.
std::string FormatWord(uint32_t word);

// "X.Y.Z" (major, minor, build, each 0..255) or "X.Y.Z.W" to fill the low byte as well.
uint32_t ParseFirmware(std::string_view text);

// "1.2.3", or "1.2.3.4" when the low byte is not zero, so nothing is lost.
std::string FormatFirmware(uint32_t release_word);

}  // namespace korvel::sim

#endif
