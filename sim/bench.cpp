/*
 * Keeps the units in attach order, with two indexes over them: serial to position, and model to
 * positions. Add, Remove and the loading constructor rebuild both through Reindex, so positions a
 * caller kept from before such a change may name another unit. Serials come from a counter that
 * Add moves upwards and Remove leaves alone.
 */
#include "sim/bench.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace korvel::sim {

Bench Bench::Default() {
    Bench bench;
    for (int32_t type = 0; type < kModelCount; ++type) {
        bench.Add(BenchUnit::Fresh(static_cast<UnitModel>(type)));
    }
    return bench;
}

Bench::Bench(UnitList units, uint64_t next_serial)
    : units_(std::move(units)), next_serial_(next_serial) {
    // Comes before the checks because the duplicate test below compares the size of the serial
    // index with the number of units.
    Reindex();
    for (const BenchUnit& unit : units_) {
        if (unit.serial > kLastSerial) {
            throw std::invalid_argument("serial " + std::to_string(unit.serial) +
                                        " is past the last one, " + std::to_string(kLastSerial));
        }
        if (unit.serial == 0 || unit.serial >= next_serial_) {
            throw std::invalid_argument("serial " + std::to_string(unit.serial) +
                                        " is not below next_serial");
        }
    }
    // kLastSerial + 1 is accepted and means that the serials are used up; the 64-bit type holds it
    // without wrapping.
    if (next_serial_ == 0 || next_serial_ > kLastSerial + 1) {
        throw std::invalid_argument("next_serial " + std::to_string(next_serial_) +
                                    " is outside 1.." + std::to_string(kLastSerial + 1));
    }
    // emplace ignores a serial it already has, so three units with serials 1, 2 and 2 give an
    // index of two entries.
    if (position_by_serial_.size() != units_.size()) {
        throw std::invalid_argument("two units share a serial");
    }
}

std::optional<std::size_t> Bench::FindSerial(uint64_t serial) const {
    auto found = position_by_serial_.find(serial);
    if (found == position_by_serial_.end()) return std::nullopt;
    return found->second;
}

const std::vector<std::size_t>& Bench::UnitsOf(UnitModel model) const {
    return positions_by_model_[static_cast<std::size_t>(model)];
}

std::size_t Bench::IndexInModel(std::size_t position) const {
    // Reindex appends positions in ascending order, which the binary search needs. With a model's
    // units at positions 1, 4 and 6, position 4 gives index 1.
    const std::vector<std::size_t>& positions = UnitsOf(units_.at(position).model);
    return static_cast<std::size_t>(std::lower_bound(positions.begin(), positions.end(), position) -
                                    positions.begin());
}

BenchUnit& Bench::Add(BenchUnit unit) {
    if (next_serial_ > kLastSerial) {
        throw SerialsUsedUp("no serial is left for a new unit: all of 1.." +
                            std::to_string(kLastSerial) +
                            " have been given, and serials are never reused");
    }
    // Overwrites whatever serial the unit came with.
    unit.serial = next_serial_++;
    units_.push_back(std::move(unit));
    Reindex();
    return units_.back();
}

void Bench::Remove(std::size_t position) {
    // The position must be below the number of units: erase does not check it. Later units move
    // down by one, so both indexes are rebuilt.
    units_.erase(units_.begin() + static_cast<std::ptrdiff_t>(position));
    Reindex();
}

// Changing a unit's serial or model through UnitAt does not come through here and would leave the
// indexes with the old value.
void Bench::Reindex() {
    position_by_serial_.clear();
    position_by_serial_.reserve(units_.size());
    for (auto& positions : positions_by_model_) positions.clear();
    for (std::size_t position = 0; position < units_.size(); ++position) {
        position_by_serial_.emplace(units_[position].serial, position);
        positions_by_model_[static_cast<std::size_t>(units_[position].model)].push_back(position);
    }
}

}  // namespace korvel::sim
