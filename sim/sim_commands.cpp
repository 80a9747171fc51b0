#include "sim/sim_commands.h"

#include <numeric>
#include <optional>
#include <stdexcept>

#include "base/usage_message.h"
#include "device/korvel_contract.h"
#include "sim/ascii_text.h"
#include "sim/bench_error.h"
#include "sim/bench_location.h"
#include "sim/call_log.h"
#include "sim/log_report.h"
#include "sim/tool_error.h"
#include "sim/unit_report.h"
#include "sim/unit_selector.h"
#include "sim/word_text.h"

namespace korvel::sim {

namespace {

using Json = nlohmann::ordered_json;

// One minute. The limit is far below UINT32_MAX, so SetLatency can narrow the parsed number to
// uint32_t without loss.
constexpr uint64_t kMaxLatencyMs = 60000;

std::vector<std::size_t> AllPositions(const Bench& bench) {
    std::vector<std::size_t> positions(bench.Units().size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    return positions;
}

// Bytes that are not UTF-8 are printed as the replacement character; with the default error
// handler dump would throw and the report would be lost.
void PrintJson(const Json& value, std::ostream& out) {
    out << value.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
}

void PrintUnit(const Bench& bench, std::size_t position, bool json, std::ostream& out) {
    if (json) {
        PrintJson(UnitReport(bench, position), out);
    } else {
        out << UnitTable(bench, {position});
    }
}

void PrintBench(const Bench& bench, bool json, std::ostream& out) {
    if (!json) {
        out << UnitTable(bench, AllPositions(bench));
        return;
    }
    // Starts as an array so that a bench without units prints [] and not null.
    Json units = Json::array();
    for (std::size_t position : AllPositions(bench)) units.push_back(UnitReport(bench, position));
    PrintJson(units, out);
}

// Changes the unit `unit` names and prints it as it is afterwards.
template <typename Change>
void ChangeUnit(const BenchStore& store, const std::string& unit, bool json, std::ostream& out,
                Change change) {
    std::optional<Bench> after;
    std::size_t position = 0;
    // The unit is looked up in the same bench that is then changed, so its position cannot go
    // stale in between. An exception from SelectUnit or `change` passes through to the caller
    // before anything is printed.
    store.Update([&](Bench& bench) {
        position = SelectUnit(bench, unit);
        change(bench.UnitAt(position));
        // The copy holds the bench as this change left it, so the printout does not mix in what
        // another process does afterwards.
        after = bench;
        return true;
    });
    // Not selected again: the change may have been to the ID that named the unit.
    PrintUnit(*after, position, json, out);
}

}  // namespace

void ListUnits(const BenchStore& store, bool json, std::ostream& out) {
    PrintBench(*store.Read(), json, out);
}

void ShowUnit(const BenchStore& store, const std::string& unit, bool json, std::ostream& out) {
    std::shared_ptr<const Bench> bench = store.Read();
    std::size_t position = SelectUnit(*bench, unit);
    if (json) {
        PrintJson(UnitReport(*bench, position), out);
    } else {
        out << UnitDetails(*bench, position);
    }
}

void AddUnit(const BenchStore& store, const std::string& model_name,
             const UnitChanges::Options& options, bool json, std::ostream& out) {
    std::optional<UnitModel> model = ModelFromName(model_name);
    if (!model) {
        throw ToolError(base::UnknownName("model", model_name, ModelNames()));
    }
    UnitChanges changes(options);
    BenchUnit unit = BenchUnit::Fresh(*model);
    changes.ApplyTo(unit);
    std::optional<Bench> after;
    store.Update([&](Bench& bench) {
        bench.Add(unit);
        after = bench;
        return true;
    });
    PrintUnit(*after, after->Units().size() - 1, json, out);
}

void RemoveUnit(const BenchStore& store, const std::string& unit, bool json, std::ostream& out) {
    Json report;
    std::string name;
    store.Update([&](Bench& bench) {
        std::size_t position = SelectUnit(bench, unit);
        // Report and name are taken before Remove, because afterwards the position no longer
        // stands for this unit.
        report = UnitReport(bench, position);
        name = ModelIndexName(bench, position);
        bench.Remove(position);
        return true;
    });
    if (json) {
        PrintJson(report, out);
    } else {
        // Reads back the numbers UnitReport stored under `unit` and `serial`; renaming either key
        // there breaks this line.
        out << "removed unit " << report["unit"].get<std::size_t>() << " (" << name << ", serial "
            << report["serial"].get<uint64_t>() << ")\n";
    }
}

void SetUnit(const BenchStore& store, const std::string& unit, const UnitChanges::Options& options,
             bool json, std::ostream& out) {
    UnitChanges changes(options);
    if (changes.Empty()) {
        throw ToolError(
            "set: nothing to change (give --id, --firmware, --status, --preset or --word)");
    }
    ChangeUnit(store, unit, json, out, [&](BenchUnit& target) { changes.ApplyTo(target); });
}

void SetFaults(const BenchStore& store, const std::string& unit,
               const std::vector<std::string>& kinds, bool json, std::ostream& out) {
    bool clear = kinds.size() == 1 && kinds.front() == "none";
    std::vector<UnitFault> faults;
    if (!clear) {
        // Every kind is parsed before the bench is touched: in `busy bogus` the second word
        // throws, so the first is not added either.
        for (const std::string& kind : kinds) {
            if (kind == "none") throw ToolError("fault: 'none' stands alone");
            try {
                faults.push_back(ParseUnitFault(kind));
            } catch (const std::invalid_argument& e) {
                throw ToolError(e.what());
            }
        }
    }
    // Without `none`, the given faults are added to those the unit already has, in the order they
    // were typed.
    ChangeUnit(store, unit, json, out, [&](BenchUnit& target) {
        if (clear) target.faults.clear();
        for (const UnitFault& fault : faults) target.AddFault(fault);
    });
}

void SetLatency(const BenchStore& store, const std::string& unit, const std::string& ms, bool json,
                std::ostream& out) {
    uint32_t latency_ms = 0;
    try {
        latency_ms = static_cast<uint32_t>(ParseUnsigned(ms, kMaxLatencyMs));
    } catch (const std::invalid_argument& e) {
        throw ToolError(std::string("latency: ") + e.what());
    }
    ChangeUnit(store, unit, json, out, [&](BenchUnit& target) { target.latency_ms = latency_ms; });
}

void ShowLog(const BenchStore& store, bool clear, bool json, std::ostream& out) {
    // Both paths are derived from the bench's path, so this is the log that simulated calls on the
    // same bench append to.
    CallLog log(LogPathFor(store.Path()), FormerLogPathFor(store.Path()));
    if (clear) {
        log.Clear();
        return;
    }
    std::vector<Json> entries = log.Entries();
    if (json) {
        PrintJson(Json(entries), out);
        return;
    }
    for (const Json& entry : entries) out << LogLine(entry) << "\n";
}

void ResetBench(const BenchStore& store, bool force, bool json, std::ostream& out) {
    // Takes only the models from the default bench and adds a fresh unit for each, in the same
    // order, to an empty bench that starts at `next_serial`.
    auto fresh_from = [](uint64_t next_serial) {
        // Serials go on from the old bench, so its handles open nothing on the new one.
        Bench bench({}, next_serial);
        Bench defaults = Bench::Default();
        for (const BenchUnit& unit : defaults.Units()) bench.Add(BenchUnit::Fresh(unit.model));
        return bench;
    };
    std::optional<Bench> after;
    try {
        store.Update([&](Bench& bench) {
            bench = fresh_from(bench.NextSerial());
            after = bench;
            return true;
        });
    } catch (const BenchError& e) {
        if (!force) throw BenchError(std::string(e.what()) + " (reset --force replaces it)");
        // Serials are not carried over on this path: the default bench is stored with its own
        // numbering, and it overwrites `after` in case the callback had already set it.
        after = Bench::Default();
        store.Replace(*after);
    }
    PrintBench(*after, json, out);
}

}  // namespace korvel::sim
