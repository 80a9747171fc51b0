// The unit fields that `korvel-sim add` and `set` take, checked before the bench is touched.
#ifndef KORVEL_SIM_UNIT_CHANGES_H
#define KORVEL_SIM_UNIT_CHANGES_H

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/bench_unit.h"

namespace korvel::sim {

class UnitChanges {
  public:
    // The options as typed.
    struct Options {
        std::optional<std::string> id;
        std::optional<std::string> firmware;
        std::optional<std::string> status;
        std::optional<std::string> preset;
        std::vector<std::string> words;  // "INDEX=WORD"
    };

    // Throws ToolError naming the option and the problem.
    explicit UnitChanges(const Options& options);

    bool Empty() const;

    // Throws ToolError when a change does not fit the unit's model.
    void ApplyTo(BenchUnit& unit) const;

  private:
    std::optional<std::string> id_;
    std::optional<uint32_t> release_word_;
    std::optional<uint32_t> status_word_;
    std::optional<int32_t> preset_no_;
    std::vector<std::pair<uint8_t, uint32_t>> words_;
};

}  // namespace korvel::sim

#endif
