// The main window's six commands end to end, from the button's click to the repainted window, on
// the simulated bench, against the same library calls made directly; Get ID through the window
// over 1 to 1000 attached units; resident memory after 10 and after 10,000 commands.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "benchmarks/bench_window.h"
#include "benchmarks/benchmark_main.h"
#include "benchmarks/direct_commands.h"
#include "benchmarks/resident_memory.h"
#include "benchmarks/temp_bench_file.h"
#include "res/control_ids.h"
#include "tests/support/environment.h"

namespace {

using korvel::bench::BenchWindow;
using korvel::bench::TempBenchFile;
namespace ids = korvel::res::main_ids;

constexpr const char* kNewId = "KORVEL01";

struct Command {
    const char* name;
    int button_id;
    // Messages a successful command shows: Version its version, Set ID its question once the
    // unit has an ID.
    std::size_t messages;
    // Get ID leaves the listed ID as the box's text; the next click must start as the first.
    bool changes_box;
    std::function<int32_t()> direct;
};

int32_t DirectGetIdAll() {
    uint32_t listed = 0;
    return korvel::bench::DirectGetId(listed);
}

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"Read", ids::kRead, 0, false, korvel::bench::DirectRead},
        {"Apply", ids::kApply, 0, false, korvel::bench::DirectApply},
        {"Status", ids::kStatus, 0, false, korvel::bench::DirectStatus},
        {"Version", ids::kVersion, 1, false, korvel::bench::DirectVersion},
        {"SetId", ids::kSetId, 1, false, [] { return korvel::bench::DirectSetId(kNewId); }},
        {"GetId", ids::kGetId, 0, true, DirectGetIdAll},
    };
    return commands;
}

void PrepareBox(BenchWindow& window, const Command& command) {
    window.SetTargetIdText(command.button_id == ids::kSetId ? kNewId : "");
}

void RunHandler(benchmark::State& state, const Command& command) {
    const TempBenchFile bench;
    BenchWindow window;
    PrepareBox(window, command);
    window.Click(command.button_id);  // Set ID names the unit here, so every timed one asks
    std::size_t expected = window.MessagesShown();
    for (auto _ : state) {
        window.Click(command.button_id);
        expected += command.messages;
        if (window.MessagesShown() != expected) {
            state.SkipWithError("the command showed a failure");
            break;
        }
        if (command.changes_box) {
            state.PauseTiming();
            PrepareBox(window, command);
            state.ResumeTiming();
        }
    }
}

void RunDirect(benchmark::State& state, const Command& command) {
    const TempBenchFile bench;
    for (auto _ : state) {
        if (command.direct() != 0) {
            state.SkipWithError("a library call failed");
            break;
        }
    }
}

// What Get ID does besides its library calls: the box's list, holding the listed ID, dropped down
// and painted. Closing it is not timed.
void RunDropDown(benchmark::State& state) {
    const TempBenchFile bench;
    BenchWindow window;
    window.Click(ids::kGetId);
    for (auto _ : state) {
        state.PauseTiming();
        window.CloseTargetIdList();
        state.ResumeTiming();
        window.ShowTargetIdList();
    }
}

void RunEventTurn(benchmark::State& state) {
    const TempBenchFile bench;
    BenchWindow window;
    for (auto _ : state) window.TurnEventLoop();
}

// N attached Rimo units: the default one without an ID and N-1 named ones.
void RunGetIdHandler(benchmark::State& state) {
    const TempBenchFile bench(static_cast<std::size_t>(state.range(0)) - 1);
    BenchWindow window;
    for (auto _ : state) {
        window.Click(ids::kGetId);
        if (window.MessagesShown() != 0) {
            state.SkipWithError("Get ID showed a message");
            break;
        }
    }
}

// The six commands in turn through the window.
void MemoryOverCommands(benchmark::State& state) {
    const TempBenchFile bench;
    BenchWindow window;
    const std::vector<Command>& commands = Commands();
    korvel::bench::MeasureMemoryOverCommands(state, [&](int i) {
        const Command& command = commands[static_cast<std::size_t>(i) % commands.size()];
        PrepareBox(window, command);
        window.Click(command.button_id);
        return true;
    });
}

}  // namespace

int main(int argc, char** argv) {
    korvel::test::SetEnvDefault("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KorvelCtrl"));

    for (const Command& command : Commands()) {
        const std::string base = std::string("command/") + command.name + "/";
        benchmark::RegisterBenchmark((base + "handler").c_str(), RunHandler, command);
        benchmark::RegisterBenchmark((base + "direct").c_str(), RunDirect, command);
    }
    benchmark::RegisterBenchmark("command/GetId/drop_down", RunDropDown);
    benchmark::RegisterBenchmark("window/event_loop_turn", RunEventTurn);
    korvel::bench::RegisterUnitSweep("get_id_units/handler", RunGetIdHandler);
    korvel::bench::RegisterUnitSweep("get_id_units/direct", [](benchmark::State& state) {
        korvel::bench::RunListingOverUnits(state, DirectGetIdAll);
    });
    korvel::bench::RegisterSinglePass("memory/10000_commands/handler", MemoryOverCommands);
    return korvel::bench::RunRegisteredBenchmarks(argc, argv);
}
