/*
 * Plays one library call against the bench at the default path. The constructor starts the log
 * entry, then one of Connect, Count, Read or Write works out the answer, and Finish or
 * FinishConnect must come last, since only they write the entry and wait out the latency. In
 * between, the steps share entry_ and latency_ms_. Exceptions from the bench or the callbacks do
 * not leave the four methods: Failed turns them into a result code and notes the reason in the
 * entry.
 */
#include "sim/simulated_call.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <thread>
#include <utility>

#include "base/platform.h"
#include "sim/bench_error.h"
#include "sim/bench_location.h"
#include "sim/call_log.h"
#include "sim/unit_handle.h"

namespace korvel::sim {

namespace {

// Gives UTC time with six decimals. Seconds and fraction come from one clock reading, so they
// belong together: at 1234567890 microseconds after the epoch the remainder is 567890, printed as
// ".567890Z" behind second 1234.
std::string Now() {
    using std::chrono::system_clock;
    const system_clock::time_point now = system_clock::now();
    const auto microseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() %
        1'000'000;
    const std::tm utc = base::UtcTime(system_clock::to_time_t(now));
    char text[40];
    std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // Writes on from the end of the strftime text, over its terminating null. The padding keeps
    // leading zeros, so 42 microseconds become ".000042Z".
    std::snprintf(text + length, sizeof text - length, ".%06lldZ",
                  static_cast<long long>(microseconds));
    return text;
}

// Nothing when the handle carries no serial, and also when no unit on the bench has that serial,
// as after the unit was removed.
std::optional<std::size_t> UnitOf(const Bench& bench, KorvelHandle handle) {
    std::optional<uint64_t> serial = SerialOfHandle(handle);
    return serial ? bench.FindSerial(*serial) : std::nullopt;
}

}  // namespace

SimulatedCall::SimulatedCall(LibraryCall call, nlohmann::ordered_json args)
    : call_(call), store_(DefaultBenchPath()) {
    // The time is that of the call's start, not of its answer. Keys stay in the order they are set
    // here, as ordered_json keeps insertion order.
    entry_["time"] = Now();
    entry_["pid"] = base::CurrentProcessId();
    entry_["call"] = CallName(call);
    entry_["args"] = std::move(args);
}

KorvelHandle SimulatedCall::Connect(
    const std::function<std::optional<std::size_t>(const Bench&)>& pick) {
    try {
        std::shared_ptr<const Bench> bench = store_.Read();
        std::optional<std::size_t> position = pick(*bench);
        if (!position) return nullptr;
        const BenchUnit& unit = bench->Units()[*position];
        // Set before the fault check, so that a refused connect takes the unit's latency too.
        latency_ms_ = unit.latency_ms;
        if (unit.Has(UnitFault::Kind::kUnopenable)) return nullptr;
        return HandleForSerial(unit.serial);
    } catch (const std::exception& e) {
        // The code Failed returns is dropped, because a connect can only answer a handle; the
        // reason still reaches the log.
        Failed(e);
        return nullptr;
    }
}

// The first matching unit with an injected code decides the answer, and `count` is then left
// untouched. No units of the model is a success with count 0. latency_ms_ stays 0, so counting
// does not wait.
int32_t SimulatedCall::Count(UnitModel model, uint32_t& count) {
    try {
        std::shared_ptr<const Bench> bench = store_.Read();
        const std::vector<std::size_t>& positions = bench->UnitsOf(model);
        for (std::size_t position : positions) {
            // Counting asks the bus, not a unit: only a code injected for it answers.
            if (auto code = bench->Units()[position].InjectedCode(call_, std::nullopt))
                return *code;
        }
        count = static_cast<uint32_t>(positions.size());
        Output("count", count);
        return kSuccess;
    } catch (const std::exception& e) {
        return Failed(e);
    }
}

int32_t SimulatedCall::Read(KorvelHandle handle, std::optional<uint8_t> setting_index,
                            const std::function<int32_t(const BenchUnit&)>& read) {
    try {
        // `unit` below points into this snapshot, so the shared pointer has to live until `read`
        // has returned.
        std::shared_ptr<const Bench> bench = store_.Read();
        std::optional<std::size_t> position = UnitOf(*bench, handle);
        if (!position) return kConnectionError;
        const BenchUnit& unit = bench->Units()[*position];
        latency_ms_ = unit.latency_ms;
        if (unit.AnswersCountedBusy(call_, setting_index)) {
            // Counting the busy answer down is a change: made, and checked again, under the
            // write lock, so processes that share the bench share the count.
            return Write(handle, setting_index, [&](BenchUnit& locked) { return read(locked); });
        }
        if (auto code = unit.FaultCode(call_, setting_index)) return *code;
        return read(unit);
    } catch (const std::exception& e) {
        return Failed(e);
    }
}

int32_t SimulatedCall::Write(KorvelHandle handle, std::optional<uint8_t> setting_index,
                             const std::function<int32_t(BenchUnit&)>& write) {
    // Each path through the callback sets its own result before it returns. The callback's return
    // value tells Update whether the bench changed and has to be stored.
    int32_t result = kInternalError;
    try {
        store_.Update([&](Bench& bench) {
            std::optional<std::size_t> position = UnitOf(bench, handle);
            if (!position) {
                result = kConnectionError;
                return false;
            }
            BenchUnit& unit = bench.UnitAt(*position);
            latency_ms_ = unit.latency_ms;
            // Comes before the other faults, and returns true because using up a busy call alters
            // the bench even though the caller's write does not run.
            if (unit.AnswersCountedBusy(call_, setting_index)) {
                unit.UseBusyCall();
                result = kBusy;
                return true;
            }
            if (auto code = unit.FaultCode(call_, setting_index)) {
                result = *code;
                return false;
            }
            // `write` works on a copy, so a write that fails halfway leaves the unit as it was. A
            // dropped write still returns kSuccess to the caller, and one that changes nothing is
            // not stored.
            BenchUnit changed = unit;
            result = write(changed);
            if (result != kSuccess || unit.Has(UnitFault::Kind::kDropWrites) || changed == unit) {
                return false;
            }
            unit = std::move(changed);
            return true;
        });
    } catch (const std::exception& e) {
        result = Failed(e);
    }
    return result;
}

int32_t SimulatedCall::Failed(const std::exception& error) {
    entry_["error"] = error.what();
    if (dynamic_cast<const BenchPathError*>(&error) != nullptr) log_ = false;
    // A bench another process keeps locked is a busy device, not a broken one.
    return dynamic_cast<const BenchBusy*>(&error) != nullptr ? kBusy : kInternalError;
}

void SimulatedCall::Output(const char* key, nlohmann::ordered_json value) {
    // Creates the "out" object on first use; a call without out-values has no such key, and
    // LogLine then leaves that part away.
    entry_["out"][key] = std::move(value);
}

int32_t SimulatedCall::Finish(int32_t result) noexcept {
    Log(result);
    return result;
}

KorvelHandle SimulatedCall::FinishConnect(KorvelHandle handle) noexcept {
    // A null handle is logged as JSON null, which LogLine prints as "no handle".
    Log(handle == nullptr ? nlohmann::ordered_json(nullptr) : HandleText(handle));
    return handle;
}

// Names the unit by serial when the handle carries one; other values are shown as a raw pointer.
nlohmann::ordered_json SimulatedCall::HandleText(KorvelHandle handle) {
    if (std::optional<uint64_t> serial = SerialOfHandle(handle))
        return "serial " + std::to_string(*serial);
    char text[24];
    std::snprintf(text, sizeof text, "%p", handle);
    return text;
}

void SimulatedCall::Log(nlohmann::ordered_json result) noexcept {
    try {
        if (!log_) return;
        entry_["result"] = std::move(result);
        CallLog(LogPathFor(store_.Path())).Append(entry_);
    } catch (...) {
        // Never let the log fail a call.
    }
    // Waits here, after Update has returned, so a slow unit does not hold up other processes that
    // want to change the bench.
    if (latency_ms_ != 0) std::this_thread::sleep_for(std::chrono::milliseconds(latency_ms_));
}

}  // namespace korvel::sim
