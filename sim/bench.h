// The simulated bench: the attached units in attach order.
#ifndef KORVEL_SIM_BENCH_H
#define KORVEL_SIM_BENCH_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "sim/bench_unit.h"
#include "sim/unit_model.h"

namespace korvel::sim {

class SerialsUsedUp : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Bench {
  public:
    // Serials run 1..kLastSerial; a next_serial of kLastSerial + 1 means none is left.
    static constexpr uint64_t kLastSerial = UINT32_MAX;

    // In blocks rather than one array: a large bench in one array would be an allocation past
    // malloc's mmap threshold, fresh pages from the kernel on every read of the file.
    using UnitList = std::deque<BenchUnit>;

    // One unit of each model, every command succeeding.
    static Bench Default();

    // Takes units as read from a file; serials must be unique, in range and below
    // `next_serial`. Throws std::invalid_argument.
    Bench(UnitList units, uint64_t next_serial);
    Bench() = default;

    const UnitList& Units() const { return units_; }
    uint64_t NextSerial() const { return next_serial_; }

    // Position of the unit with `serial`, if it is on the bench. Constant time: a listing
    // connects to every unit in turn.
    std::optional<std::size_t> FindSerial(uint64_t serial) const;

    // Positions of one model's units, in bench order: the order of connects by index.
    const std::vector<std::size_t>& UnitsOf(UnitModel model) const;

    // Index of the unit at `position` among its model's units.
    std::size_t IndexInModel(std::size_t position) const;

    BenchUnit& UnitAt(std::size_t position) { return units_.at(position); }

    // Gives `unit` the next serial. Throws SerialsUsedUp when none is left: serials are never
    // reused, and a bench that needs one past the range could not be read back.
    BenchUnit& Add(BenchUnit unit);
    void Remove(std::size_t position);

  private:
    void Reindex();

    UnitList units_;
    uint64_t next_serial_ = 1;
    std::unordered_map<uint64_t, std::size_t> position_by_serial_;
    std::array<std::vector<std::size_t>, kModelCount> positions_by_model_;
};

}  // namespace korvel::sim

#endif
