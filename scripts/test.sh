#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${KORVEL_BUILD_DIR:-build}
# CI builds stop on any warning; a developer's build only shows them.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=${KORVEL_BUILD_TYPE:-RelWithDebInfo} -DKORVEL_WERROR=$werror ${KORVEL_CMAKE_ARGS:-} \
    --graphviz="$build/graph/targets.dot" >/dev/null
# Layers depend one way: no include back up, no cycle among the targets.
python3 scripts/layer_check.py . "$build/graph/targets.dot"
cmake --build "$build" -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
