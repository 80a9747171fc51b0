#ifndef KORVEL_DEVICE_KORVEL_API_H
#define KORVEL_DEVICE_KORVEL_API_H

#include <cstdint>
#include <memory>

namespace korvel {
struct BusyRetry;
}

// One device of one model for the length of one command. Every operation of its records opens
// the device anew; nothing is kept between commands. Made (and destroyed) in
// models/korvel_api_records.cpp, beside the model accessors its settings record owns.
class KorvelApi {
  public:
    class KorvelSettings;
    class KorvelStatus;
    class KorvelVersion;

    explicit KorvelApi(int32_t model_type);
    virtual ~KorvelApi();
    KorvelApi(const KorvelApi&) = delete;
    KorvelApi& operator=(const KorvelApi&) = delete;

    // Every record's library calls follow `policy` from now on (by default none is retried).
    void RetryBusyCalls(const korvel::BusyRetry& policy);

    int32_t model_type;
    std::unique_ptr<KorvelSettings> settings;
    std::unique_ptr<KorvelStatus> status;
    std::unique_ptr<KorvelVersion> version;
};

#endif
