// The korvel-sim commands. Each checks its input before it touches the bench and writes
// its report to `out`; failures throw ToolError, with its exit status, or the bench's errors
// (sim/tool_exit_status.h says which status each ends with).
#ifndef KORVEL_SIM_SIM_COMMANDS_H
#define KORVEL_SIM_SIM_COMMANDS_H

#include <ostream>
#include <string>
#include <vector>

#include "sim/bench_store.h"
#include "sim/unit_changes.h"

namespace korvel::sim {

void ListUnits(const BenchStore& store, bool json, std::ostream& out);
void ShowUnit(const BenchStore& store, const std::string& unit, bool json, std::ostream& out);
void AddUnit(const BenchStore& store, const std::string& model, const UnitChanges::Options& options,
             bool json, std::ostream& out);
void RemoveUnit(const BenchStore& store, const std::string& unit, bool json, std::ostream& out);
void SetUnit(const BenchStore& store, const std::string& unit, const UnitChanges::Options& options,
             bool json, std::ostream& out);
void SetFaults(const BenchStore& store, const std::string& unit,
               const std::vector<std::string>& kinds, bool json, std::ostream& out);
void SetLatency(const BenchStore& store, const std::string& unit, const std::string& ms, bool json,
                std::ostream& out);
void ShowLog(const BenchStore& store, bool clear, bool json, std::ostream& out);
void ResetBench(const BenchStore& store, bool force, bool json, std::ostream& out);

}  // namespace korvel::sim

#endif
