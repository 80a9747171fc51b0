#!/usr/bin/env bash
# Starts KorvelCtrl on a virtual display with the accessibility bus, on a bench of its own, and
# prints what a screen reader is told: the tree at start, then after keys typed as a user would
# (ACCESSIBILITY_KEYS, xdotool's key names; default: Tab from Read to Status, and Space on it).
set -euo pipefail
cd "$(dirname "$0")/.."
KORVEL_QUALITY_TOOLS=1 scripts/setup.sh
. scripts/preset_env.sh
build=${KORVEL_BUILD_DIR:-build}
cmake --preset dev -B "$build" >/dev/null
cmake --build "$build" -j"$korvel_jobs" --target KorvelCtrl korvel-sim

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KORVEL_SIM_BENCH="$work/bench.json"
"$build/sim/korvel-sim" reset >/dev/null
keys=${ACCESSIBILITY_KEYS:-Tab Tab space}

# One session: the display, its D-Bus and the accessibility bus, the program and the reader.
export KORVEL_A11Y_KEYS="$keys" KORVEL_A11Y_BUILD="$build"
xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  sleep 1
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$KORVEL_A11Y_BUILD/app/KorvelCtrl" &
  app=$!
  echo "== at start"
  /usr/bin/python3 scripts/accessibility_tree.py KorvelCtrl
  window=$(xdotool search --sync --pid "$app" | head -1)
  for key in $KORVEL_A11Y_KEYS; do
    # No window manager here: focus the window directly.
    xdotool windowfocus --sync "$window" key --clearmodifiers "$key"
    sleep 0.5
    echo "== after $key"
    /usr/bin/python3 scripts/accessibility_tree.py KorvelCtrl | grep -E "<focus>|\((on|off)\)"
  done
  kill "$app"
'
