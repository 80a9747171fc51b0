#!/usr/bin/env bash
# Builds KorvelCtrl and starts it on the simulated bench (the file named by KORVEL_SIM_BENCH,
# else ~/.local/state/korvel/bench.json; shape it with build/sim/korvel-sim).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display to show the window on; run it in a desktop session, or headless with: xvfb-run -a scripts/run.sh" >&2
  exit 1
fi
. scripts/preset_env.sh
build=${KORVEL_BUILD_DIR:-build}
cmake --preset dev -B "$build" ${KORVEL_BUILD_TYPE:+-DCMAKE_BUILD_TYPE=$KORVEL_BUILD_TYPE} \
    ${KORVEL_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$korvel_jobs" --target KorvelCtrl korvel-sim
exec "$build/app/KorvelCtrl" "$@"
