#!/usr/bin/env bash
# Draws the Rimo page after Read and Status from the Windows build, under Wine with Qt's
# Windows style, into docs/screenshots/korvelctrl-rimo-status-windows.png, and warns when it
# differs from the committed picture. Run it after scripts/windows.sh; the bench is one made for
# the picture, as scripts/screenshots.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/windows_env.sh
top=$PWD/$win_top
build=${KORVEL_WINDOWS_BUILD:-$top/build}
qt=$top/qt
[ -f "$build/tests/gui/korvel_screenshots.exe" ] ||
  { echo "windows_screenshot.sh: run scripts/windows.sh first" >&2; exit 1; }
windows_wine

pictures=$(mktemp -d)
trap 'rm -rf "$pictures"; wineserver -k 2>/dev/null || true' EXIT
export KORVEL_SIM_BENCH=$(windows_path "$pictures/bench.json")
sim="wine $build/sim/korvel-sim.exe"
$sim reset >/dev/null
# The same unit as the Linux pictures: composite input, AES/EBU audio, up to 1080i, position -5.
$sim set rimo:0 --id studio-1 --status 0x1 --preset 2 --word 0=0x2136200 --word 1=0xFB >/dev/null
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x1024x24" \
  wine "$build/tests/gui/korvel_screenshots.exe" "$(windows_path "$pictures")" >/dev/null
. scripts/picture_compare.sh
keep_picture "$pictures/korvelctrl-rimo-status.png" docs/screenshots/korvelctrl-rimo-status-windows.png
echo docs/screenshots/korvelctrl-rimo-status-windows.png
