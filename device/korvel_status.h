#ifndef KORVEL_DEVICE_KORVEL_STATUS_H
#define KORVEL_DEVICE_KORVEL_STATUS_H

#include <cstdint>
#include <string>
#include <vector>

#include "device/busy_retry.h"
#include "device/korvel_api.h"

// The status word, and the target IDs of the model's attached units.
class KorvelApi::KorvelStatus {
  public:
    explicit KorvelStatus(int32_t model_type) : model_type(model_type) {}
    virtual ~KorvelStatus() = default;

    int32_t Read(std::string target_id);
    bool GetRefStatus() const { return (status_word & 0x1u) != 0; }
    bool GetVideoStatus() const { return (status_word & 0x2u) != 0; }

    // Appends one entry per unit that answered, in device-index order; never clears the list.
    int32_t EnumTargetIds(std::vector<std::string>& list);
    // Always opens the single attached unit, whatever ID the page holds.
    int32_t WriteTargetId(std::string new_id);

    int32_t model_type;
    uint32_t status_word = 0;
    korvel::BusyRetry busy_retry;
};

#endif
