// Reading a large bench: one library call on benches of 1,000 to 200,000 units, against a plain
// nlohmann::json::parse of the same file. The file is given a new modification time before
// each call, so the library parses it afresh rather than answering from what it last read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "benchmarks/benchmark_main.h"
#include "benchmarks/temp_bench_file.h"
#include "device/korvel_library.h"

namespace {

using korvel::bench::TempBenchFile;

constexpr int32_t kRimo = 0;
constexpr std::size_t kDefaultUnits = 4;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A modification time the file has not had yet in this run.
void Restamp(const std::string& path, int64_t stamp) {
    std::filesystem::last_write_time(path,
                                     std::filesystem::file_time_type(std::chrono::seconds(stamp)));
}

std::size_t ExtraUnits(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0)) - kDefaultUnits;
}

void LibraryCall(benchmark::State& state) {
    const TempBenchFile bench(ExtraUnits(state));
    // Untimed: the library lets go of the bench it read last, which the previous benchmark made.
    uint32_t count = 0;
    Korvel_GetDeviceCount(kRimo, &count);
    int64_t stamp = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Restamp(bench.Path(), ++stamp);
        state.ResumeTiming();
        if (Korvel_GetDeviceCount(kRimo, &count) != 0) {
            state.SkipWithError("the call failed");
            break;
        }
        benchmark::DoNotOptimize(count);
    }
}

void PlainParse(benchmark::State& state) {
    const TempBenchFile bench(ExtraUnits(state));
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(Slurp(bench.Path()));
        benchmark::DoNotOptimize(document);
    }
}

}  // namespace

int main(int argc, char** argv) {
    using Benchmark = void (*)(benchmark::State&);
    const std::pair<const char*, Benchmark> benchmarks[] = {{"parse_units/library", LibraryCall},
                                                            {"parse_units/plain", PlainParse}};
    for (const auto& [name, function] : benchmarks) {
        benchmark::RegisterBenchmark(name, function)
            ->Arg(1000)
            ->Arg(10000)
            ->Arg(50000)
            ->Arg(100000)
            ->Arg(200000)
            ->Unit(benchmark::kMillisecond);
    }
    return korvel::bench::RunRegisteredBenchmarks(argc, argv);
}
