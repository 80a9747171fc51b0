// The device layer against its floor on the simulated bench: each command through KorvelApi vs
// the same library calls made directly; Get ID over 1 to 1000 attached units; resident memory
// after 10 and after 10,000 commands.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "benchmarks/benchmark_main.h"
#include "benchmarks/direct_commands.h"
#include "benchmarks/resident_memory.h"
#include "benchmarks/temp_bench_file.h"
#include "device/korvel_api.h"
#include "device/korvel_settings.h"
#include "device/korvel_status.h"
#include "device/korvel_version.h"
#include "models/rimo_settings.h"

namespace {

using korvel::bench::TempBenchFile;

constexpr int32_t kRimo = 0;
// Both sides of the SetId pair write this same ID, so their times can be compared.
constexpr const char* kNewId = "KORVEL01";

// The KorvelApi is built anew on every call, so its construction and destruction count in the
// measured time, as connecting does on the direct side.
int32_t ApiRead() {
    KorvelApi api(kRimo);
    return api.settings->Read("", 0);
}

int32_t ApiApply() {
    KorvelApi api(kRimo);
    // Cleared before Write, as DirectApply writes zero to both setting words.
    api.settings->rimo->Clear();
    return api.settings->Write("", 0);
}

int32_t ApiStatus() {
    KorvelApi api(kRimo);
    return api.status->Read("");
}

int32_t ApiVersion() {
    KorvelApi api(kRimo);
    return api.version->Read("");
}

// Lists before writing, as DirectSetId does; a failed listing returns its code and no ID is
// written.
int32_t ApiSetId() {
    KorvelApi api(kRimo);
    std::vector<std::string> listed;
    const int32_t rc = api.status->EnumTargetIds(listed);
    return rc != 0 ? rc : api.status->WriteTargetId(kNewId);
}

int32_t ApiGetId() {
    KorvelApi api(kRimo);
    std::vector<std::string> listed;
    return api.status->EnumTargetIds(listed);
}

// Drops the count, to fit the no-argument signature that Command and the unit sweep call.
int32_t DirectGetIdAll() {
    uint32_t listed = 0;
    return korvel::bench::DirectGetId(listed);
}

// One command in both forms, each answering 0 for success. The name becomes part of the
// benchmark's name, by which bench_report finds the pair; a pair it cannot find gets no row.
struct Command {
    const char* name;
    std::function<int32_t()> through_api;
    std::function<int32_t()> direct;
};

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"Read", ApiRead, korvel::bench::DirectRead},
        {"Apply", ApiApply, korvel::bench::DirectApply},
        {"Status", ApiStatus, korvel::bench::DirectStatus},
        {"Version", ApiVersion, korvel::bench::DirectVersion},
        {"SetId", ApiSetId, [] { return korvel::bench::DirectSetId(kNewId); }},
        {"GetId", ApiGetId, DirectGetIdAll},
    };
    return commands;
}

// The bench file is made before the loop, so its setup is not timed, and one file serves all the
// iterations. The loop must be left after SkipWithError.
void RunCommand(benchmark::State& state, const std::function<int32_t()>& command) {
    const TempBenchFile bench;
    for (auto _ : state) {
        if (command() != 0) {
            state.SkipWithError("the command failed");
            break;
        }
    }
}

// The six commands in turn.
void MemoryOverCommands(benchmark::State& state) {
    const TempBenchFile bench;
    const std::vector<Command>& commands = Commands();
    korvel::bench::MeasureMemoryOverCommands(state, [&commands](int i) {
        // With six commands, step 1 runs Apply (1 % 6 = 1) and step 6 runs Read. Steps 10 and
        // 10,000 both leave 4, so both memory readings follow SetId; another number of commands
        // could break that match.
        return commands[static_cast<std::size_t>(i) % commands.size()].through_api() == 0;
    });
}

}  // namespace

int main(int argc, char** argv) {
    for (const Command& command : Commands()) {
        benchmark::RegisterBenchmark(
            (std::string("command/") + command.name + "/device_layer").c_str(), RunCommand,
            command.through_api);
        benchmark::RegisterBenchmark((std::string("command/") + command.name + "/direct").c_str(),
                                     RunCommand, command.direct);
    }
    for (const char* variant : {"device_layer", "direct"}) {
        const auto command = std::string(variant) == "direct" ? std::function(DirectGetIdAll)
                                                              : std::function(ApiGetId);
        // The lambda holds its own copy of the command, because the benchmarks run only after this
        // loop has ended and the local is gone.
        korvel::bench::RegisterUnitSweep(std::string("get_id_units/") + variant,
                                         [command](benchmark::State& state) {
                                             korvel::bench::RunListingOverUnits(state, command);
                                         });
    }
    // bench_report selects this run by the "memory/" prefix and takes the variant from the third
    // part of the name.
    korvel::bench::RegisterSinglePass("memory/10000_commands/device_layer", MemoryOverCommands);
    return korvel::bench::RunRegisteredBenchmarks(argc, argv);
}
