#!/usr/bin/env bash
# Draws korveld's rack page at 390 and 1280 px wide into docs/screenshots/ with headless
# chromium, over a bench made for the pictures (the user's own bench is not touched), and warns
# about each picture that differs from the committed one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
. scripts/preset_env.sh
build=${KORVEL_BUILD_DIR:-build}
cmake --preset dev -B "$build" ${KORVEL_BUILD_TYPE:+-DCMAKE_BUILD_TYPE=$KORVEL_BUILD_TYPE} >/dev/null
cmake --build "$build" -j"$korvel_jobs" --target korveld korvel-sim

bench=$(mktemp -d)
korveld_pid=
cleanup() {
  if [ -n "$korveld_pid" ]; then
    kill "$korveld_pid" 2>/dev/null || true
    wait "$korveld_pid" 2>/dev/null || true
  fi
  rm -rf "$bench"
}
trap cleanup EXIT
export KORVEL_SIM_BENCH="$bench/bench.json"
export KORVEL_SIM="$build/sim/korvel-sim"
"$KORVEL_SIM" reset >/dev/null
# VIDEO off on the Rimo, a Selk that cannot be opened (down), firmware that differs.
"$KORVEL_SIM" set rimo:0 --id STUDIO-1 --status 0x1 >/dev/null
"$KORVEL_SIM" set selk:0 --id CAM1 --firmware 2.1.7 >/dev/null
"$KORVEL_SIM" add selk --id CAM2 >/dev/null
"$KORVEL_SIM" fault CAM2 ReadStatus=2 >/dev/null
"$KORVEL_SIM" set tarn:0 --id DESK-A --status 0x0 >/dev/null
"$KORVEL_SIM" set ulvo:0 --id PATTERN >/dev/null

"$build/service/korveld" --listen 127.0.0.1:0 --interval 0.2 --audit-log "$bench/audit.log" \
  >"$bench/korveld.out" 2>"$bench/korveld.err" &
korveld_pid=$!
for _ in $(seq 100); do
  grep -q 'http://' "$bench/korveld.out" && break
  sleep 0.1
done
url=$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$bench/korveld.out") || {
  echo "web_screenshots: korveld did not start: $(cat "$bench/korveld.err")" >&2
  exit 1
}

pictures="$bench/pictures"
mkdir -p docs/screenshots "$pictures"
# Debian's python3, whose python3-selenium setup installed.
/usr/bin/python3 scripts/web_screenshots.py "$url" "$pictures"
. scripts/picture_compare.sh
for picture in "$pictures"/*.png; do
  keep_picture "$picture" "docs/screenshots/${picture##*/}"
done
