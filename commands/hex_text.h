#ifndef KORVEL_COMMANDS_HEX_TEXT_H
#define KORVEL_COMMANDS_HEX_TEXT_H

#include <cstdint>
#include <cstdio>
#include <string>

namespace korvel::commands {

// Words always show all eight digits, so columns line up and nothing looks truncated.
inline std::string Hex32(uint32_t word) {
    char text[11];
    std::snprintf(text, sizeof text, "0x%08x", word);
    return text;
}

}  // namespace korvel::commands

#endif
