#include "sim/bench_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace korvel::sim {

namespace {

std::filesystem::path HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
}

// The whole name and a suffix: no other bench's files can have it, whatever the benches are
// called ("a.json" and "a.lock" are two benches, not a bench and its lock).
std::filesystem::path SiblingPath(const std::filesystem::path& bench_path, const char* suffix) {
    std::filesystem::path sibling = bench_path;
    sibling += suffix;
    return sibling;
}

}  // namespace

std::filesystem::path DefaultBenchPath() {
    const char* named = std::getenv("KORVEL_SIM_BENCH");
    if (named != nullptr && *named != '\0') return named;
    const char* state_home = std::getenv("XDG_STATE_HOME");
    std::filesystem::path state = state_home != nullptr && *state_home == '/'
                                      ? std::filesystem::path(state_home)
                                      : HomeDirectory() / ".local" / "state";
    return state / "korvel" / "bench.json";
}

std::filesystem::path LockPathFor(const std::filesystem::path& bench_path) {
    return SiblingPath(bench_path, ".lock");
}

std::filesystem::path LogPathFor(const std::filesystem::path& bench_path) {
    return SiblingPath(bench_path, ".log");
}

std::filesystem::path FormerLogPathFor(const std::filesystem::path& bench_path) {
    std::filesystem::path former = bench_path;
    former.replace_extension(".log");
    return former == bench_path ? std::filesystem::path() : former;
}

}  // namespace korvel::sim
