#!/usr/bin/env bash
# Draws the window of each tab into docs/screenshots/ on a virtual display, over a bench made
# for the pictures (the user's own bench is not touched), and warns about each picture that
# differs from the committed one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
. scripts/preset_env.sh
build=${KORVEL_BUILD_DIR:-build}
cmake --preset dev -B "$build" ${KORVEL_BUILD_TYPE:+-DCMAKE_BUILD_TYPE=$KORVEL_BUILD_TYPE} >/dev/null
cmake --build "$build" -j"$korvel_jobs" --target korvel_screenshots korvel-sim

bench=$(mktemp -d)
trap 'rm -rf "$bench"' EXIT
export KORVEL_SIM_BENCH="$bench/bench.json"
sim="$build/sim/korvel-sim"
"$sim" reset >/dev/null
# Composite input, AES/EBU audio, up to 1080i, stream clean Auto, retiming off; position -5.
"$sim" set rimo:0 --id studio-1 --status 0x1 --preset 2 --word 0=0x2136200 --word 1=0xFB >/dev/null

pictures="$bench/pictures"
mkdir -p docs/screenshots "$pictures"
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/tests/gui/korvel_screenshots" "$pictures"
. scripts/picture_compare.sh
for picture in "$pictures"/*.png; do
  keep_picture "$picture" "docs/screenshots/${picture##*/}"
done
