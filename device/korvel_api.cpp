#include "device/korvel_api.h"

#include "device/korvel_settings.h"
#include "device/korvel_status.h"
#include "device/korvel_version.h"

KorvelApi::KorvelApi(int32_t model_type)
    : model_type(model_type),
      settings(std::make_unique<KorvelSettings>(model_type)),
      status(std::make_unique<KorvelStatus>(model_type)),
      version(std::make_unique<KorvelVersion>(model_type)) {}

KorvelApi::~KorvelApi() {
    // Records go in the order they were made, not the reverse member order.
    settings.reset();
    status.reset();
    version.reset();
}
