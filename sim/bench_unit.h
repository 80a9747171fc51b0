// One virtual unit on the simulated bench.
#ifndef KORVEL_SIM_BENCH_UNIT_H
#define KORVEL_SIM_BENCH_UNIT_H

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/library_call.h"
#include "sim/unit_fault.h"
#include "sim/unit_model.h"

namespace korvel::sim {

struct BenchUnit {
    // Never reused on a bench, so a handle to a removed unit cannot open another one.
    uint64_t serial = 0;
    UnitModel model = UnitModel::kRimo;
    std::string target_id;
    // In effect, by setting index; reads answer these.
    std::vector<uint32_t> words;
    // Written but not yet applied.
    std::map<uint8_t, uint32_t> pending;
    int32_t preset_no = 1;
    uint32_t status_word = 0x3;
    uint32_t release_word = 0x01000000;
    std::vector<UnitFault> faults;
    uint32_t latency_ms = 0;

    // A unit as it leaves the factory: neutral words, preset 1, both status bits, firmware 1.0.0.
    static BenchUnit Fresh(UnitModel model);

    bool HasSettingIndex(uint8_t setting_index) const;
    bool Has(UnitFault::Kind kind) const;

    // The code injected for `call` (at `setting_index`), if any; one for the index wins.
    std::optional<int32_t> InjectedCode(LibraryCall call,
                                        std::optional<uint8_t> setting_index) const;

    // The code a fault makes `call` answer, if any; an injected code wins over busy and
    // wrong mode.
    std::optional<int32_t> FaultCode(LibraryCall call, std::optional<uint8_t> setting_index) const;

    // Whether `call` is answered by a busy fault that lasts only so many calls: answering it
    // uses one of them up, a change to the bench.
    bool AnswersCountedBusy(LibraryCall call, std::optional<uint8_t> setting_index) const;

    // Uses up one call of the counted busy fault; the fault goes with its last call.
    void UseBusyCall();

    // Adds `fault`, in place of one it replaces.
    void AddFault(const UnitFault& fault);

    bool operator==(const BenchUnit&) const = default;
};

}  // namespace korvel::sim

#endif
