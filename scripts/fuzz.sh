#!/usr/bin/env bash
# Builds one libFuzzer target with clang (ASan and UBSan on, errors fatal) and runs it.
#   scripts/fuzz.sh TARGET [SECONDS]      e.g. scripts/fuzz.sh settings_words 600
# Targets are the *_fuzz.cpp files in tests/fuzz. Inputs it finds go to build-qfuzz/corpus/TARGET
# (the committed seeds stay as they are); a failing input goes to build-qfuzz/findings/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS]}
seconds=${2:-600}
KORVEL_QUALITY_TOOLS=1 scripts/setup.sh
. scripts/preset_env.sh
build=${KORVEL_FUZZ_BUILD_DIR:-build-qfuzz}
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j"$korvel_jobs" --target "${target}_fuzzer"

# Absolute: a target may change its working folder.
corpus="$PWD/$build/corpus/$target"
findings="$PWD/$build/findings/$target"
mkdir -p "$corpus" "$findings"
# The deep-nesting seeds are large; new inputs need not be.
options=(-max_total_time="$seconds" -max_len=4096 -artifact_prefix="$findings/" -print_final_stats=1)
[ -f "tests/fuzz/dict/$target.dict" ] && options+=(-dict="$PWD/tests/fuzz/dict/$target.dict")
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
exec "$build/tests/fuzz/${target}_fuzzer" "${options[@]}" "$corpus" "$PWD/tests/fuzz/corpus/$target"
