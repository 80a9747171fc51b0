#!/usr/bin/env bash
# Packs a Windows build into KorvelCtrl-<version>-win64.zip (build-windows/) or -win32.zip
# (build-windows32/, KORVEL_WINDOWS_ARCH=i686): the four programs, our KorvelAPI.dll, the Qt
# DLLs and plugins they load, and the compiler's runtime DLLs, found by following the DLLs each
# file imports (Windows' own DLLs stay out). Checks the zip statically
# (scripts/windows_zip_check.sh); a 64-bit one is then unpacked into a clean folder and its
# korvelctl.exe, korveld.exe and KorvelCtrl.exe run from there under Wine, with no path set.
# Called by scripts/windows.sh --package, which sets up Wine.
#   scripts/windows_package.sh BUILD_DIR QT_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: windows_package.sh BUILD_DIR QT_DIR}
qt=${2:?usage: windows_package.sh BUILD_DIR QT_DIR}
. scripts/windows_env.sh
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=KorvelCtrl-$version-$win_suffix
out=$win_top/$name
objdump=$win_triplet-objdump
fail() {
  echo "windows package FAILED: $*" >&2
  exit 1
}

rm -rf "$out" "$out.zip"
mkdir -p "$out/platforms" "$out/styles"
cp "$build/app/KorvelCtrl.exe" "$build/cli/korvelctl.exe" "$build/sim/korvel-sim.exe" \
  "$build/service/korveld.exe" "$build/sim/KorvelAPI.dll" "$out/"
# Plugins go beside the programs, where Qt looks first.
cp "$qt/plugins/platforms/qwindows.dll" "$out/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$out/styles/"

# Every DLL a packed file imports, from Qt's or the compiler's folders, until none is missing.
search=("$qt/bin" "${win_runtime_dirs[@]}")
while :; do
  added=0
  while read -r dll; do
    [ -e "$out/$dll" ] && continue
    for dir in "${search[@]}"; do
      if [ -f "$dir/$dll" ]; then
        cp "$dir/$dll" "$out/" && added=1
        break
      fi
    done
  done < <(find "$out" -name '*.exe' -o -name '*.dll' | xargs -n1 "$objdump" -p |
           sed -n 's/^\tDLL Name: //p' | sort -u)
  [ "$added" = 0 ] && break
done
# Release builds ship without symbols.
find "$out" -name '*.exe' -o -name '*.dll' | xargs "$win_triplet-strip" --strip-unneeded
(cd "$win_top" && rm -f "$name.zip" && zip -qr9 "$name.zip" "$name")
echo "windows package: $win_top/$name.zip ($(du -h "$win_top/$name.zip" | cut -f1))"
unzip -l "$win_top/$name.zip" | awk 'NR > 3 && $4 != "" {print "  " $4}' | grep -v '/$' | sort

# A failed static check still lets a 64-bit zip's programs run below, to show all there is.
checked=1
scripts/windows_zip_check.sh "$win_top/$name.zip" || checked=0
if [ "$win_arch" != x86_64 ]; then
  echo "windows package: 32-bit programs cannot run on this machine; the zip is checked statically only"
  [ "$checked" = 1 ] || fail "the static checks above"
  exit 0
fi

# From a clean folder: nothing but the zip's content, no WINEPATH, no plugin path, a new bench.
check=$(mktemp -d)
korveld=
trap '[ -z "$korveld" ] || kill -KILL "$korveld" 2>/dev/null; rm -rf "$check"' EXIT
unzip -q "$win_top/$name.zip" -d "$check"
cd "$check/$name"
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM KORVEL_SIM_BENCH
export KORVEL_SIM_BENCH='C:\korvel-package-check\bench.json'
wine korvel-sim.exe reset >/dev/null || fail "korvel-sim.exe reset"
read_out=$(wine korvelctl.exe read -m rimo) || fail "korvelctl.exe read -m rimo: $read_out"
grep -q '^VideoInputMode ' <<<"$read_out" || fail "korvelctl.exe read -m rimo shows no fields"
echo "windows package: korvelctl.exe read -m rimo from the unpacked zip works"

# korveld.exe on a free port: its first line names the port; it must answer /healthz and list
# the bench's four units, then end cleanly on Ctrl+C (Wine hands SIGINT to a console program as
# Ctrl+C) with status 0, as it does in a Command Prompt.
wine korveld.exe --listen 127.0.0.1:0 --audit-log 'C:\korvel-package-check\audit.log' \
  >"$check/korveld.out" 2>"$check/korveld.err" &
korveld=$!
port=
for _ in $(seq 120); do
  port=$(sed -n 's|^korveld: serving 4 units on http://127\.0\.0\.1:\([0-9]*\)/\r*$|\1|p' \
    "$check/korveld.out")
  [ -n "$port" ] && break
  kill -0 "$korveld" 2>/dev/null || break
  sleep 0.5
done
[ -n "$port" ] || fail "korveld.exe did not say it serves 4 units within 60 s:
$(cat "$check/korveld.out" "$check/korveld.err")"
ask() { curl -sS --noproxy '*' --max-time 20 "http://127.0.0.1:$port$1"; }
health=$(ask /healthz) || fail "korveld.exe: GET /healthz: $health"
grep -q '"status":"ok"' <<<"$health" || fail "korveld.exe: GET /healthz answered $health"
units=$(ask /api/v1/units) || fail "korveld.exe: GET /api/v1/units: $units"
listed=$(python3 -c 'import json, sys
print(" ".join(u["model"] for u in json.load(sys.stdin)["units"] if u["up"]))' <<<"$units") ||
  fail "korveld.exe: GET /api/v1/units answered $units"
[ "$listed" = "rimo selk tarn ulvo" ] ||
  fail "korveld.exe lists the units up as \"$listed\": $units"
kill -INT "$korveld"
for _ in $(seq 60); do
  kill -0 "$korveld" 2>/dev/null || break
  sleep 0.5
done
kill -0 "$korveld" 2>/dev/null && fail "korveld.exe did not end within 30 s of Ctrl+C"
status=0
wait "$korveld" || status=$?
korveld=
[ "$status" = 0 ] && grep -q '^korveld: stopped' "$check/korveld.err" ||
  fail "korveld.exe ended with status $status after Ctrl+C: $(cat "$check/korveld.err")"
echo "windows package: korveld.exe from the unpacked zip served the 4 units on port $port" \
  "and ended on Ctrl+C"

# The first frame, seen on the screen: a window program under Wine has no stderr for Qt's log,
# so the virtual screen is read until it holds more than the empty screen's one colour.
frame=$(KORVEL_CHECK_DIR="$check" timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  wine KorvelCtrl.exe &
  for _ in $(seq 180); do
    sleep 0.5
    colours=$(xwd -root -silent | convert xwd:- -format %k info:)
    if [ "$colours" -gt 16 ]; then
      xwd -root -silent | convert xwd:- "$KORVEL_CHECK_DIR/first-frame.png"
      echo "$colours"
      break
    fi
  done
  wineserver -k' 2>/dev/null) || true
[ -n "$frame" ] || fail "KorvelCtrl.exe drew nothing on the screen within 90 s"
wine cmd /c "rmdir /s /q C:\\korvel-package-check" >/dev/null 2>&1 || true
echo "windows package: KorvelCtrl.exe from the unpacked zip drew its first frame ($frame colours on the screen)"
[ "$checked" = 1 ] || fail "the static checks above"
