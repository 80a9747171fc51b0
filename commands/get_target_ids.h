#ifndef KORVEL_COMMANDS_GET_TARGET_IDS_H
#define KORVEL_COMMANDS_GET_TARGET_IDS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device/korvel_api.h"

namespace korvel::commands {

// What Get ID found. A failed listing, or one in which no unit answered, has a result other
// than success; a listing with a duplicated ID says where the first duplicate is, so a front end
// can show the IDs before it while it reports the duplicate.
struct TargetIdListing {
    int32_t result = 0;                          // the listing's code, or kDeviceNotFound
    std::vector<std::string> ids;                // those that answered, in device-index order
    std::optional<std::size_t> first_duplicate;  // the smallest index whose ID has a later twin
};

// The IDs of every attached unit of the api's model.
TargetIdListing GetTargetIds(KorvelApi& api);

}  // namespace korvel::commands

#endif
