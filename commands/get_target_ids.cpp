/*
 * Lists the IDs of the attached units through the api, turns a listing that succeeded but found
 * nobody into a not-found result, and notes where the first duplicated ID is without failing the
 * listing.
 */
#include "commands/get_target_ids.h"

#include "commands/duplicate_ids.h"
#include "device/korvel_contract.h"
#include "device/korvel_status.h"

namespace korvel::commands {

TargetIdListing GetTargetIds(KorvelApi& api) {
    TargetIdListing listing;
    listing.result = api.status->EnumTargetIds(listing.ids);
    if (listing.result != kSuccess) return listing;
    // The listing's own code is success here, so it is replaced; a caller then needs to test only
    // the result.
    if (listing.ids.empty()) {
        listing.result = kDeviceNotFound;
        return listing;
    }
    const std::vector<std::size_t> duplicates = DuplicatedIdIndexes(listing.ids);
    if (!duplicates.empty()) listing.first_duplicate = duplicates.front();
    return listing;
}

}  // namespace korvel::commands
