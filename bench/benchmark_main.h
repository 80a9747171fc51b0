#ifndef KORVEL_BENCH_BENCHMARK_MAIN_H
#define KORVEL_BENCH_BENCHMARK_MAIN_H

#include <benchmark/benchmark.h>

#include <string>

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

inline int RunRegisteredBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace korvel::bench

#endif
