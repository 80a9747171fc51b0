#ifndef KORVEL_SERVICE_RACK_VIEW_H
#define KORVEL_SERVICE_RACK_VIEW_H

#include <chrono>
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "commands/rack_reading.h"

namespace korvel::service {

using Json = nlohmann::ordered_json;

// A change the view saw between two rounds, as an event's name and data.
struct ViewEvent {
    std::string name;  // "status", "unit-added", "unit-removed", "target-id"
    Json data;
};

// What the last round of reads found, for every request that must not wait for the device.
class RackView {
  public:
    // Takes a round and answers what changed since the one before (nothing after the first).
    // A model whose count failed keeps its units, each marked down with that failure.
    std::vector<ViewEvent> Update(std::vector<commands::ModelReading> rack,
                                  std::chrono::duration<double> took);

    std::vector<commands::UnitReading> Units() const;
    // {"units": [...]} on one line, made once per round: every list and snapshot is this text.
    std::string UnitsText() const;
    // Seconds the last round took; none before the first.
    std::optional<double> LastRoundSeconds() const;
    std::optional<commands::UnitVersion> KnownVersion(const ModelLayout& model, uint32_t index,
                                                      const std::string& target) const;

  private:
    mutable std::mutex mutex_;
    std::vector<commands::UnitReading> units_;
    std::string units_text_ = "{\"units\":[]}";
    std::optional<double> last_round_seconds_;
};

// A unit as the API shows it: model, index, target, status, firmware, up (and error when down).
Json UnitJson(const commands::UnitReading& unit);

}  // namespace korvel::service

#endif
