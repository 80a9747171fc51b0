/*
 * Chooses the library's connect call by whether the ID is empty; a null handle reaches the caller
 * unchanged.
 */
#include "device/connection.h"

#include "device/library_calls.h"

namespace korvel {

KorvelHandle OpenUnitByTargetId(int32_t model_type, const std::string& target_id) {
    if (target_id.empty()) return korvel::library::Connect(model_type);
    return korvel::library::ConnectTargetID(model_type, target_id.c_str());
}

}  // namespace korvel
