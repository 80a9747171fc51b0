/*
 * Works out which code a unit's faults make a call answer, and keeps the fault list up to date.
 * FaultCode ranks them: an injected code, then busy, then wrong mode. A counted busy fault takes
 * two steps: AnswersCountedBusy asks without changing the unit, and UseBusyCall takes one call
 * off.
 */
#include "sim/bench_unit.h"

#include <algorithm>

#include "device/korvel_contract.h"

namespace korvel::sim {

namespace {

// A busy fault without busy_calls has no end, so it is not counted.
bool IsCountedBusy(const UnitFault& fault) {
    return fault.kind == UnitFault::Kind::kBusy && fault.busy_calls;
}

}  // namespace

BenchUnit BenchUnit::Fresh(UnitModel model) {
    BenchUnit unit;
    unit.model = model;
    unit.words.assign(WordCount(model), korvel::NeutralWord(static_cast<int32_t>(model)));
    return unit;
}

bool BenchUnit::HasSettingIndex(uint8_t setting_index) const {
    return setting_index < words.size();
}

bool BenchUnit::Has(UnitFault::Kind kind) const {
    return std::any_of(faults.begin(), faults.end(),
                       [kind](const UnitFault& fault) { return fault.kind == kind; });
}

std::optional<int32_t> BenchUnit::InjectedCode(LibraryCall call,
                                               std::optional<uint8_t> setting_index) const {
    // Held back until the loop ends, so list order does not matter. With code 2 for any index and
    // code 3 for index 5, index 5 gives 3 and index 6 gives 2.
    std::optional<int32_t> any_index_code;
    for (const UnitFault& fault : faults) {
        if (fault.kind != UnitFault::Kind::kCode || fault.call != call) continue;
        if (!fault.setting_index) {
            any_index_code = fault.code;
        } else if (fault.setting_index == setting_index) {
            return fault.code;
        }
    }
    return any_index_code;
}

std::optional<int32_t> BenchUnit::FaultCode(LibraryCall call,
                                            std::optional<uint8_t> setting_index) const {
    if (auto code = InjectedCode(call, setting_index)) return code;
    if (Has(UnitFault::Kind::kBusy)) return kBusy;
    if (Has(UnitFault::Kind::kWrongMode)) return kWrongOperationMode;
    return std::nullopt;
}

bool BenchUnit::AnswersCountedBusy(LibraryCall call, std::optional<uint8_t> setting_index) const {
    // The injected code is the answer then, so no busy call may be used up.
    if (InjectedCode(call, setting_index)) return false;
    return std::any_of(faults.begin(), faults.end(), IsCountedBusy);
}

void BenchUnit::UseBusyCall() {
    auto counted = std::find_if(faults.begin(), faults.end(), IsCountedBusy);
    if (counted == faults.end()) return;
    // A count of 2 drops to 1 and stays; a count of 1 drops to 0 and the fault is erased.
    if (--*counted->busy_calls == 0) faults.erase(counted);
}

void BenchUnit::AddFault(const UnitFault& fault) {
    std::erase_if(faults, [&](const UnitFault& held) { return fault.Replaces(held); });
    faults.push_back(fault);
}

}  // namespace korvel::sim
