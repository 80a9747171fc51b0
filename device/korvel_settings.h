#ifndef KORVEL_DEVICE_KORVEL_SETTINGS_H
#define KORVEL_DEVICE_KORVEL_SETTINGS_H

#include <cstdint>
#include <memory>
#include <string>

#include "device/busy_retry.h"
#include "device/korvel_api.h"

// The words a page shows and edits, and their transfer to and from the device. The accessor
// classes are defined in models/, and so are the constructor and destructor that make and
// free them; this folder keeps the transfers.
class KorvelApi::KorvelSettings {
  public:
    class RimoSettings;
    class SelkSettings;
    class TarnSettings;
    class UlvoSettings;

    explicit KorvelSettings(int32_t model_type);
    virtual ~KorvelSettings();
    KorvelSettings(const KorvelSettings&) = delete;
    KorvelSettings& operator=(const KorvelSettings&) = delete;

    int32_t Read(std::string target_id, int32_t setting_index);
    int32_t Write(std::string target_id, int32_t setting_index);

    int32_t model_type;
    std::unique_ptr<RimoSettings> rimo;
    std::unique_ptr<SelkSettings> selk;
    std::unique_ptr<TarnSettings> tarn;
    std::unique_ptr<UlvoSettings> ulvo;
    uint32_t settings_word;
    uint32_t extra_word;
    int32_t preset_no;
    korvel::BusyRetry busy_retry;
};

#endif
