// The API object and its settings record are declared in device/ but made here: the settings
// record owns one accessor per model, and the accessor classes live in this folder. Building
// them here lets device/ keep only the transfers (Read, Write, status, version, connection)
// and never reach up to models/.
#include "device/korvel_api.h"
#include "device/korvel_contract.h"
#include "device/korvel_settings.h"
#include "device/korvel_status.h"
#include "device/korvel_version.h"
#include "models/rimo_settings.h"
#include "models/selk_settings.h"
#include "models/tarn_settings.h"
#include "models/ulvo_settings.h"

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

KorvelApi::KorvelSettings::KorvelSettings(int32_t model_type)
    : model_type(model_type),
      rimo(std::make_unique<RimoSettings>(*this)),
      selk(std::make_unique<SelkSettings>(*this)),
      tarn(std::make_unique<TarnSettings>(*this)),
      ulvo(std::make_unique<UlvoSettings>(*this)),
      // An unknown model starts like Rimo: both words 0.
      settings_word(korvel::NeutralWord(model_type)),
      extra_word(0),
      preset_no(1) {}

KorvelApi::KorvelSettings::~KorvelSettings() {
    // Accessors go in the order they were made, as the records do.
    rimo.reset();
    selk.reset();
    tarn.reset();
    ulvo.reset();
}
