#include "commands/unit_targets.h"

#include <cstring>

#include "base/display_text.h"
#include "commands/command_error.h"
#include "commands/device_calls.h"
#include "commands/duplicate_ids.h"
#include "device/command_texts.h"
#include "device/korvel_contract.h"
#include "device/library_calls.h"

namespace korvel::commands {

namespace {

// A rack that keeps changing is still listed, just not for ever.
constexpr int kMostListings = 5;

// Numbers 1 and 3 give "1, 3".
std::string JoinNumbers(const std::vector<std::size_t>& numbers) {
    std::string joined;
    for (std::size_t n : numbers) joined += (joined.empty() ? "" : ", ") + std::to_string(n);
    return joined;
}

// Makes one pass over the indexes below count. A unit that fails goes to unlisted with its index
// and the pass goes on, so ids can be shorter than count.
UnitTargets ListUnits(const ModelLayout& model, uint32_t count, const BusyRetry& retry) {
    UnitTargets listing;
    listing.attached = count;
    for (uint32_t index = 0; index < count; ++index) {
        KorvelHandle handle = korvel::library::ConnectIndex(model.model_type, index);
        // Starts as the connection error, so a unit that could not be opened takes the same
        // failure branch as one whose ID read failed.
        int32_t rc = kConnectionError;
        // Declared inside the loop, so each unit starts with a zeroed buffer and cannot inherit
        // the previous unit's ID.
        char buffer[kMaxTargetIdBytes + 1] = {};
        if (handle != nullptr) {
            rc = CallRetryingBusy(retry,
                                  [&] { return korvel::library::ReadTargetID(handle, buffer); });
        }
        if (rc == kSuccess) {
            // A library may fill all nine bytes; never take more than eight.
            listing.ids.emplace_back(buffer, strnlen(buffer, kMaxTargetIdBytes));
        } else {
            listing.unlisted.push_back(
                {index, ExitCode::kDevice, ResultMessageText(rc).value_or("")});
        }
    }
    return listing;
}

void CheckIds(const std::vector<std::string>& ids) {
    std::vector<std::size_t> without_id;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i].empty()) without_id.push_back(i + 1);
    }
    // Missing IDs are reported before duplicates, so past this point no ID is empty.
    if (!without_id.empty()) {
        throw CommandError(ExitCode::kUnits, "--all needs a target ID on every unit; unit " +
                                                 JoinNumbers(without_id) + " of " +
                                                 std::to_string(ids.size()) + " has none");
    }
    // Gathers every duplicate before throwing, so one message names them all.
    std::string duplicated;
    for (std::size_t i : DuplicatedIdIndexes(ids)) {
        duplicated +=
            (duplicated.empty() ? "" : "; ") + DuplicatedIdText(base::DisplayText(ids[i]));
    }
    if (!duplicated.empty()) {
        throw CommandError(ExitCode::kUnits, "--all needs distinct target IDs; " + duplicated);
    }
}

}  // namespace

std::string UnitTargets::FailureText(const UnlistedUnit& unit) {
    // Counted from 1 as people count; the index is the library's, as metrics label it.
    return "unit " + std::to_string(unit.index + 1) + " (index " + std::to_string(unit.index) +
           "): its target ID could not be read: " + unit.failure;
}

UnitTargets AllUnitTargets(const ModelLayout& model, const BusyRetry& retry) {
    uint32_t count = CountUnits(model, retry);
    UnitTargets listing;
    for (int listings = 1;; ++listings) {
        listing = ListUnits(model, count, retry);
        const uint32_t now = CountUnits(model, retry);
        // If 2 units were listed and 3 are counted now, the listing is made again with 3. The
        // fifth listing is kept even if the count has moved.
        if (now == count || listings == kMostListings) break;
        count = now;
    }
    // Tests the number attached, not the IDs, so units that are present but unreadable are not
    // reported as no device.
    if (listing.attached == 0) ThrowDeviceError(kDeviceNotFound);
    // Runs after the loop, so an ID missing or doubled in a listing that was thrown away does no
    // harm.
    CheckIds(listing.ids);
    return listing;
}

}  // namespace korvel::commands
