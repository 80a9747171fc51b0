#ifndef KORVEL_BENCHMARKS_BENCHMARK_MAIN_H
#define KORVEL_BENCHMARKS_BENCHMARK_MAIN_H

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "benchmarks/resident_memory.h"
#include "benchmarks/temp_bench_file.h"

namespace korvel::bench {

// A benchmark run over 1, 10, 100 and 1,000 attached units.
template <typename Function>
void RegisterUnitSweep(const std::string& name, Function function) {
    benchmark::RegisterBenchmark(name.c_str(), function)
        ->RangeMultiplier(10)
        ->Range(1, 1000)
        ->Unit(benchmark::kMicrosecond);
}

// A benchmark that measures its own figures in one pass and must not be repeated.
template <typename Function>
void RegisterSinglePass(const std::string& name, Function function) {
    benchmark::RegisterBenchmark(name.c_str(), function)
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kMillisecond);
}

// Lists N attached Rimo units with `list`, which answers a result code: the default unit without
// an ID and N-1 named ones.
template <typename List>
void RunListingOverUnits(benchmark::State& state, List list) {
    const TempBenchFile bench(static_cast<std::size_t>(state.range(0)) - 1);
    for (auto _ : state) {
        if (list() != 0) {
            state.SkipWithError("the listing failed");
            break;
        }
    }
}

// Runs step(1) to step(10,000), one command each, and records the resident KiB after the 10th
// and after the 10,000th: the process must not grow. A step answering false stops the run.
template <typename Step>
void MeasureMemoryOverCommands(benchmark::State& state, Step step) {
    for (auto _ : state) {
        int64_t after_10 = 0;
        for (int i = 1; i <= 10000; ++i) {
            if (!step(i)) {
                state.SkipWithError("a command failed");
                return;
            }
            if (i == 10) after_10 = ResidentKiB();
        }
        state.counters["rss_after_10_KiB"] = static_cast<double>(after_10);
        state.counters["rss_after_10000_KiB"] = static_cast<double>(ResidentKiB());
    }
}

inline int RunRegisteredBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace korvel::bench

#endif
