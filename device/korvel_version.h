/*
 * Holds one release word and splits it on demand, so Read must succeed before the parts mean
 * anything.
 */
#ifndef KORVEL_DEVICE_KORVEL_VERSION_H
#define KORVEL_DEVICE_KORVEL_VERSION_H

#include <cstdint>
#include <string>

#include "device/busy_retry.h"
#include "device/korvel_api.h"

// The firmware release word: major in bits 24-31, minor 16-23, build 8-15.
class KorvelApi::KorvelVersion {
  public:
    explicit KorvelVersion(int32_t model_type) : model_type(model_type) {}
    virtual ~KorvelVersion() = default;

    int32_t Read(std::string target_id);
    // Shifting before masking isolates one byte: 0x01020300 gives major 1, minor 2 and build 3.
    int Major() const { return static_cast<int>((release_word >> 24) & 0xFFu); }
    int Minor() const { return static_cast<int>((release_word >> 16) & 0xFFu); }
    int Build() const { return static_cast<int>((release_word >> 8) & 0xFFu); }

    int32_t model_type;
    // Until a Read, all three parts are 0.
    uint32_t release_word = 0;
    korvel::BusyRetry busy_retry;
};

#endif
