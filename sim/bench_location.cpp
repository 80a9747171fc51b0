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

std::filesystem::path SiblingPath(const std::filesystem::path& bench_path, const char* extension) {
    std::filesystem::path sibling = bench_path;
    sibling.replace_extension(extension);
    // A bench named "x.log" must not share its name with its own log.
    if (sibling == bench_path) sibling += extension;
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

}  // namespace korvel::sim
