#include "device/connection.h"

namespace korvel {

KorvelHandle OpenUnitByTargetId(int32_t model_type, const std::string& target_id) {
    if (target_id.empty()) return Korvel_Connect(model_type);
    return Korvel_ConnectTargetID(model_type, target_id.c_str());
}

}  // namespace korvel
