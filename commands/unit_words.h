#ifndef KORVEL_COMMANDS_UNIT_WORDS_H
#define KORVEL_COMMANDS_UNIT_WORDS_H

#include <cstdint>

namespace korvel::commands {

// The words of one setting index as the device holds them.
struct UnitWords {
    uint32_t settings_word = 0;
    uint32_t extra_word = 0;
    int32_t preset_no = 1;  // Rimo only: the preset the unit reports in use

    bool SameWords(const UnitWords& other) const {
        return settings_word == other.settings_word && extra_word == other.extra_word;
    }
};

}  // namespace korvel::commands

#endif
