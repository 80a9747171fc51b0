#!/usr/bin/env bash
# Builds the benchmarks in a Release folder of their own and prints every figure beside its
# floor: in-process figures with Google Benchmark, start-up with hyperfine, idle memory from the
# first-frame programs. The table also goes to build-qbench/benchmark-results/report.md.
#   scripts/benchmarks.sh            every benchmark
#   scripts/benchmarks.sh service    korveld's alone
set -euo pipefail
cd "$(dirname "$0")/.."
KORVEL_QUALITY_TOOLS=1 scripts/setup.sh
. scripts/preset_env.sh
build=${KORVEL_BENCHMARKS_BUILD_DIR:-build-qbench}
cmake --preset benchmarks -B "$build" >/dev/null
out="$build/benchmark-results"
rm -rf "$out" && mkdir -p "$out"

# Repetitions in random order, so a busy moment on the machine does not favour one side.
in_process=(--benchmark_repetitions="${KORVEL_BENCHMARK_REPETITIONS:-10}"
    --benchmark_enable_random_interleaving=true --benchmark_out_format=json)
run_service_bench() {
    "$build/benchmarks/korvel_service_bench" "${in_process[@]}" --benchmark_out="$out/service.json"
}
if [ "${1:-}" = service ]; then
    cmake --build "$build" -j"$korvel_jobs" --target korvel_service_bench korvel_bench_report
    run_service_bench
    echo
    "$build/benchmarks/korvel_bench_report" "$out/service.json" | tee "$out/report.md"
    exit 0
fi

cmake --build "$build" -j"$korvel_jobs" --target korvel_core_bench korvel_parse_bench korvel_gui_bench \
    first_frame_korvelctrl \
    first_frame_bare_dialog first_frame_same_controls korvel_service_bench korvel_bench_report
export QT_QPA_PLATFORM=offscreen

"$build/benchmarks/korvel_core_bench" "${in_process[@]}" --benchmark_out="$out/core.json"
# Large benches take a second a repetition; fewer repetitions keep the run short.
"$build/benchmarks/korvel_parse_bench" "${in_process[@]}" \
    --benchmark_repetitions="${KORVEL_BENCHMARK_PARSE_REPETITIONS:-5}" --benchmark_out="$out/parse.json"
# The offscreen platform says it cannot raise windows or grab the keyboard; that is not news.
"$build/benchmarks/korvel_gui_bench" "${in_process[@]}" --benchmark_out="$out/gui.json" \
    2> >(grep -v "This plugin does not support" >&2)
run_service_bench

# Several short rounds rather than one long one, so a slow spell of the machine falls on every
# program alike; the report takes the median over rounds.
startup=()
for round in $(seq "${KORVEL_BENCHMARK_STARTUP_ROUNDS:-5}"); do
    hyperfine --shell=none --warmup 2 --runs "${KORVEL_BENCHMARK_STARTUP_RUNS:-10}" \
        --export-json "$out/startup-$round.json" \
        -n KorvelCtrl "$build/benchmarks/first_frame_korvelctrl" \
        -n "bare dialog" "$build/benchmarks/first_frame_bare_dialog" \
        -n "same controls" "$build/benchmarks/first_frame_same_controls"
    startup+=("$out/startup-$round.json")
done

median_idle_kib() {
    for _ in 1 2 3 4 5; do "$1" --print-idle-rss 2>/dev/null; done | sort -n | sed -n 3p
}
printf '{"idle": {"KorvelCtrl": %s, "bare dialog": %s, "same controls": %s}}\n' \
    "$(median_idle_kib "$build/benchmarks/first_frame_korvelctrl")" \
    "$(median_idle_kib "$build/benchmarks/first_frame_bare_dialog")" \
    "$(median_idle_kib "$build/benchmarks/first_frame_same_controls")" >"$out/idle.json"

echo
"$build/benchmarks/korvel_bench_report" "${startup[@]}" "$out/idle.json" "$out/gui.json" \
    "$out/core.json" "$out/parse.json" "$out/service.json" | tee "$out/report.md"
