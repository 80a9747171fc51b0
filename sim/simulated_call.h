// One call into the simulated library: finds the bench and the unit, applies the unit's
// faults and latency, and logs the call with its answer.
#ifndef KORVEL_SIM_SIMULATED_CALL_H
#define KORVEL_SIM_SIMULATED_CALL_H

#include <cstdint>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "device/korvel_contract.h"
#include "device/korvel_library.h"
#include "sim/bench.h"
#include "sim/bench_store.h"
#include "sim/bench_unit.h"
#include "sim/library_call.h"

namespace korvel::sim {

class SimulatedCall {
  public:
    SimulatedCall(LibraryCall call, nlohmann::ordered_json args);

    // The unit `pick` chooses, unless it is unopenable; zero on none or a damaged bench.
    KorvelHandle Connect(const std::function<std::optional<std::size_t>(const Bench&)>& pick);

    int32_t Count(UnitModel model, uint32_t& count);

    // `read` runs unless the handle names no unit (1) or a fault answers first. A busy fault
    // that lasts so many calls is counted down as it answers, under the write lock.
    int32_t Read(KorvelHandle handle, std::optional<uint8_t> setting_index,
                 const std::function<int32_t(const BenchUnit&)>& read);

    // As Read; a unit that drops writes sees `write` work on a copy that is thrown away.
    int32_t Write(KorvelHandle handle, std::optional<uint8_t> setting_index,
                  const std::function<int32_t(BenchUnit&)>& write);

    // An out-value for the log.
    void Output(const char* key, nlohmann::ordered_json value);

    // Logs the call, waits the unit's latency and returns `result`.
    int32_t Finish(int32_t result) noexcept;
    KorvelHandle FinishConnect(KorvelHandle handle) noexcept;

    static nlohmann::ordered_json HandleText(KorvelHandle handle);

  private:
    // Records why the call failed and gives its answer: 3 for a busy bench, else 5.
    // A bench path that is not a bench file turns the log off for the call.
    int32_t Failed(const std::exception& error);
    void Log(nlohmann::ordered_json result) noexcept;

    LibraryCall call_;
    BenchStore store_;
    nlohmann::ordered_json entry_;
    uint32_t latency_ms_ = 0;
    // Off when the bench path names no bench file: its log would be made beside a device.
    bool log_ = true;
};

}  // namespace korvel::sim

#endif
