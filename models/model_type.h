#ifndef KORVEL_MODELS_MODEL_TYPE_H
#define KORVEL_MODELS_MODEL_TYPE_H

#include <cstdint>

#include "device/korvel_contract.h"

namespace korvel {

// The word Clear writes: Selk, Tarn and Ulvo store their choices inverted, so their neutral
// word is 0xFFFF. A model type outside 0..3 gets 0.
constexpr uint32_t NeutralWord(int32_t model_type) {
    return (model_type == kSelkModel || model_type == kTarnModel || model_type == kUlvoModel)
               ? 0xFFFFu
               : 0u;
}

}  // namespace korvel

#endif
