/*
 * Turns each round of device reads into state that requests can read without waiting, and into a
 * list of what changed. Update builds the new unit list, fills its gaps from the old one, compares
 * the two and then replaces both the list and its JSON text under one mutex. The getters take the
 * same mutex and return copies, so a caller holds nothing that the next round could replace under
 * it. Layouts are compared by address, so one model must be the same ModelLayout object
 * throughout.
 */
#include "service/rack_view.h"

#include <map>

#include "commands/hex_text.h"
#include "device/command_texts.h"
#include "service/json_text.h"

namespace korvel::service {

namespace {

using commands::UnitReading;

// Units that are down match when their errors match, so a unit that stays down for one reason
// raises an event once, not every round. Units that are up are compared by status_word alone.
bool SameStatus(const UnitReading& a, const UnitReading& b) {
    if (a.status.status.has_value() != b.status.status.has_value()) return false;
    if (!a.status.status) return a.status.error == b.status.error;
    return a.status.status->status_word == b.status.status->status_word;
}

// Pairs this round's units with the last round's: by target ID where one ID names one unit in
// both, else by place, so a unit keeps its identity when another before it goes away.
std::map<std::size_t, std::size_t> PairUnits(const std::vector<UnitReading>& before,
                                             const std::vector<UnitReading>& after) {
    auto unique_ids = [](const std::vector<UnitReading>& units) {
        std::map<std::pair<const ModelLayout*, std::string>, std::optional<std::size_t>> ids;
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (!units[i].target || units[i].target->empty()) continue;
            auto [it, added] = ids.try_emplace({units[i].model, *units[i].target}, i);
            // A repeated ID keeps its key with an empty value instead of being erased, so a third
            // bearer cannot enter as unique. For targets A, B, B the map holds A -> 0 and B ->
            // none, and both B units are left to the pairing by place.
            if (!added) it->second.reset();
        }
        return ids;
    };
    const auto ids_before = unique_ids(before);
    const auto ids_after = unique_ids(after);
    std::map<std::size_t, std::size_t> pairs;  // after -> before
    std::vector<bool> taken(before.size(), false);
    for (const auto& [key, index_after] : ids_after) {
        const auto found = ids_before.find(key);
        if (!index_after || found == ids_before.end() || !found->second) continue;
        pairs[*index_after] = *found->second;
        taken[*found->second] = true;
    }
    // Leftover units pair by model and index, and `taken` keeps one old unit from serving two new
    // ones. If A at 0 and B at 1 become B at 0, the ID has already paired new 0 with old 1, so A
    // stays unpaired and counts as removed.
    for (std::size_t a = 0; a < after.size(); ++a) {
        if (pairs.count(a)) continue;
        for (std::size_t b = 0; b < before.size(); ++b) {
            if (!taken[b] && before[b].model == after[a].model &&
                before[b].index == after[a].index) {
                pairs[a] = b;
                taken[b] = true;
                break;
            }
        }
    }
    return pairs;
}

std::vector<ViewEvent> Changes(const std::vector<UnitReading>& before,
                               const std::vector<UnitReading>& after) {
    std::vector<ViewEvent> events;
    const std::map<std::size_t, std::size_t> pairs = PairUnits(before, after);
    std::vector<bool> kept(before.size(), false);
    for (std::size_t a = 0; a < after.size(); ++a) {
        const auto pair = pairs.find(a);
        if (pair == pairs.end()) {
            events.push_back({"unit-added", UnitJson(after[a])});
            continue;
        }
        const UnitReading& old = before[pair->second];
        kept[pair->second] = true;
        // A renamed unit has no match by ID and gets here through its place. It can raise a status
        // event as well in the same round.
        if (after[a].target && old.target && *after[a].target != *old.target) {
            Json data = UnitJson(after[a]);
            data["old_target"] = *old.target;
            events.push_back({"target-id", data});
        }
        if (!SameStatus(old, after[a])) events.push_back({"status", UnitJson(after[a])});
    }
    for (std::size_t b = 0; b < before.size(); ++b) {
        if (!kept[b]) events.push_back({"unit-removed", UnitJson(before[b])});
    }
    return events;
}

}  // namespace

Json UnitJson(const UnitReading& unit) {
    Json json;
    json["model"] = std::string(unit.model->name);
    json["index"] = unit.index;
    json["target"] = unit.target ? Json(*unit.target) : Json(nullptr);
    if (unit.status.status) {
        json["status"] = {{"ref", unit.status.status->ref},
                          {"video", unit.status.status->video},
                          {"status_word", commands::Hex32(unit.status.status->status_word)}};
    } else {
        json["status"] = nullptr;
    }
    json["firmware"] =
        unit.version
            ? Json(VersionText(unit.version->major, unit.version->minor, unit.version->build))
            : Json(nullptr);
    json["up"] = unit.status.status.has_value();
    if (!unit.status.status) json["error"] = unit.status.error;
    return json;
}

std::vector<ViewEvent> RackView::Update(std::vector<commands::ModelReading> rack,
                                        std::chrono::duration<double> took) {
    // Held until the new list and its text are both stored, so no getter sees one without the
    // other.
    std::lock_guard lock(mutex_);
    std::vector<UnitReading> units;
    for (commands::ModelReading& model : rack) {
        if (model.error.empty()) {
            for (UnitReading& unit : model.units) units.push_back(std::move(unit));
            continue;
        }
        // A model whose read failed as a whole brings no usable list, so its units are copied from
        // the last round with only the status replaced; target and version stay as last read. In
        // the first round there is nothing to copy.
        for (const UnitReading& unit : units_) {
            if (unit.model != model.model) continue;
            UnitReading down = unit;
            down.status = commands::StatusReading{std::nullopt, model.error};
            units.push_back(std::move(down));
        }
    }
    // A unit whose ID could not be read this round keeps the one it had, so it stays
    // addressable while it is down.
    for (UnitReading& unit : units) {
        // Must run before Changes and before units_ is replaced: it reads the old list, and the
        // restored ID is what the pairing goes by.
        if (unit.target) continue;
        for (const UnitReading& old : units_) {
            if (old.model == unit.model && old.index == unit.index) unit.target = old.target;
        }
    }
    std::vector<ViewEvent> events;
    // The time of the last round doubles as the sign that there was one. Testing units_ for
    // emptiness would not do, since a unit attached to an empty rack is a real addition.
    if (last_round_seconds_) events = Changes(units_, units);
    units_ = std::move(units);
    Json list = Json::array();
    for (const UnitReading& unit : units_) list.push_back(UnitJson(unit));
    units_text_ = JsonText({{"units", std::move(list)}});
    last_round_seconds_ = took.count();
    return events;
}

std::vector<UnitReading> RackView::Units() const {
    std::lock_guard lock(mutex_);
    return units_;
}

std::string RackView::UnitsText() const {
    std::lock_guard lock(mutex_);
    return units_text_;
}

std::optional<double> RackView::LastRoundSeconds() const {
    std::lock_guard lock(mutex_);
    return last_round_seconds_;
}

std::optional<commands::UnitVersion> RackView::KnownVersion(const ModelLayout& model,
                                                            uint32_t index,
                                                            const std::string& target) const {
    std::lock_guard lock(mutex_);
    for (const UnitReading& unit : units_) {
        // The target must match as well as the place, so another unit at the same index does not
        // inherit a version. A unit without an ID matches no target, not even an empty one.
        if (unit.model == &model && unit.index == index && unit.target == target) {
            return unit.version;
        }
    }
    return std::nullopt;
}

}  // namespace korvel::service
