#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
. scripts/preset_env.sh
# The dev preset, or the one a caller names (scripts/sanitize.sh: asan); CI=true makes warnings
# errors there.
preset=${KORVEL_PRESET:-dev}
build=${KORVEL_BUILD_DIR:-build}
cmake --preset "$preset" -B "$build" ${KORVEL_BUILD_TYPE:+-DCMAKE_BUILD_TYPE=$KORVEL_BUILD_TYPE} \
    ${KORVEL_CMAKE_ARGS:-} --graphviz="$build/graph/targets.dot" >/dev/null
# Layers depend one way: no include back up, no cycle among the targets.
python3 scripts/layer_check.py . "$build/graph/targets.dot"
cmake --build "$build" -j"$korvel_jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$korvel_jobs" ${KORVEL_CTEST_ARGS:-}
