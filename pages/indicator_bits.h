#ifndef KORVEL_PAGES_INDICATOR_BITS_H
#define KORVEL_PAGES_INDICATOR_BITS_H

#include <cstdint>

namespace korvel::pages {

// The indicators a page shows, as a set of bits.
enum IndicatorBits : uint8_t {
    kRefBit = 1u << 0,
    kVideoBit = 1u << 1,
    kPllBit = 1u << 2,
    kAudioBit = 1u << 3,
};

}  // namespace korvel::pages

#endif
