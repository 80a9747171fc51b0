#include "sim/bench_location.h"

#include "base/platform.h"
#include "base/utf8_path.h"

namespace korvel::sim {

namespace {

// The whole name and a suffix: no other bench's files can have it, whatever the benches are
// called ("a.json" and "a.lock" are two benches, not a bench and its lock).
std::filesystem::path SiblingPath(const std::filesystem::path& bench_path, const char* suffix) {
    std::filesystem::path sibling = bench_path;
    sibling += suffix;
    return sibling;
}

}  // namespace

std::filesystem::path DefaultBenchPath() {
    if (std::optional<std::string> named = base::EnvironmentVariable("KORVEL_SIM_BENCH")) {
        return base::PathFromUtf8(*named);
    }
    return base::StateFolder() / "bench.json";
}

std::filesystem::path LockPathFor(const std::filesystem::path& bench_path) {
    return SiblingPath(bench_path, ".lock");
}

std::filesystem::path LogPathFor(const std::filesystem::path& bench_path) {
    return SiblingPath(bench_path, ".log");
}

std::string DefaultBenchText() {
    return "$KORVEL_SIM_BENCH, else " + base::StateFileText("bench.json");
}

std::filesystem::path FormerLogPathFor(const std::filesystem::path& bench_path) {
    std::filesystem::path former = bench_path;
    former.replace_extension(".log");
    return former == bench_path ? std::filesystem::path() : former;
}

}  // namespace korvel::sim
