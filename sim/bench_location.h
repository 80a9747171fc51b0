// Where the bench and the files beside it live.
#ifndef KORVEL_SIM_BENCH_LOCATION_H
#define KORVEL_SIM_BENCH_LOCATION_H

#include <filesystem>
#include <string>

namespace korvel::sim {

// KORVEL_SIM_BENCH, else $XDG_STATE_HOME/korvel/bench.json, else ~/.local/state/korvel/bench.json
// (%LOCALAPPDATA%\Korvel\bench.json on Windows). Read afresh on every call, so a process (or a
// test) may switch benches.
std::filesystem::path DefaultBenchPath();

// The same in words for a help text.
std::string DefaultBenchText();

// bench.json.lock beside bench.json: what readers and writers lock.
std::filesystem::path LockPathFor(const std::filesystem::path& bench_path);

// bench.json.log beside bench.json: the call log.
std::filesystem::path LogPathFor(const std::filesystem::path& bench_path);

// bench.log beside bench.json, where earlier builds logged: read and cleared, never written. Empty
// when the bench itself has that name.
std::filesystem::path FormerLogPathFor(const std::filesystem::path& bench_path);

}  // namespace korvel::sim

#endif
