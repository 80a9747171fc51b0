#!/usr/bin/env bash
# Packs the Windows build into build-windows/KorvelCtrl-<version>-win64.zip: the three programs,
# our KorvelAPI.dll, the Qt DLLs and plugins they load, and the compiler's runtime DLLs, found by
# following the DLLs each file imports (Windows' own DLLs stay out). Then unpacks it into a clean
# folder and runs korvelctl.exe and KorvelCtrl.exe from there under Wine, with no path set.
# Called by scripts/windows.sh --package, which sets up Wine.
#   scripts/windows_package.sh BUILD_DIR QT_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: windows_package.sh BUILD_DIR QT_DIR}
qt=${2:?usage: windows_package.sh BUILD_DIR QT_DIR}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=KorvelCtrl-$version-win64
out=build-windows/$name
objdump=x86_64-w64-mingw32-objdump
fail() {
  echo "windows package FAILED: $*" >&2
  exit 1
}

rm -rf "$out" "$out.zip"
mkdir -p "$out/platforms" "$out/styles"
cp "$build/app/KorvelCtrl.exe" "$build/cli/korvelctl.exe" "$build/sim/korvel-sim.exe" \
  "$build/sim/KorvelAPI.dll" "$out/"
# Plugins go beside the programs, where Qt looks first.
cp "$qt/plugins/platforms/qwindows.dll" "$out/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$out/styles/"

# Every DLL a packed file imports, from Qt's or the compiler's folders, until none is missing.
search=("$qt/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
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
find "$out" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-strip --strip-unneeded
(cd build-windows && rm -f "$name.zip" && zip -qr9 "$name.zip" "$name")
echo "windows package: build-windows/$name.zip ($(du -h "build-windows/$name.zip" | cut -f1))"
unzip -l "build-windows/$name.zip" | awk 'NR > 3 && $4 != "" {print "  " $4}' | grep -v '/$' | sort

# From a clean folder: nothing but the zip's content, no WINEPATH, no plugin path, a new bench.
check=$(mktemp -d)
trap 'rm -rf "$check"' EXIT
unzip -q "build-windows/$name.zip" -d "$check"
cd "$check/$name"
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM KORVEL_SIM_BENCH
export KORVEL_SIM_BENCH='C:\korvel-package-check\bench.json'
wine korvel-sim.exe reset >/dev/null || fail "korvel-sim.exe reset"
read_out=$(wine korvelctl.exe read -m rimo) || fail "korvelctl.exe read -m rimo: $read_out"
grep -q '^VideoInputMode ' <<<"$read_out" || fail "korvelctl.exe read -m rimo shows no fields"
echo "windows package: korvelctl.exe read -m rimo from the unpacked zip works"

# Qt logs each flush of a window; the main window's first is its first frame.
log=$check/KorvelCtrl.log
QT_LOGGING_RULES="qt.widgets.painting=true" QT_FORCE_STDERR_LOGGING=1 \
  timeout 60 xvfb-run -a wine KorvelCtrl.exe >"$log" 2>&1 &
started=$!
for _ in $(seq 600); do
  grep -q "Flushing .* of CKorvelCtrlDlg" "$log" && break
  kill -0 "$started" 2>/dev/null || break
  sleep 0.1
done
grep -q "Flushing .* of CKorvelCtrlDlg" "$log" || { cat "$log" >&2; fail "KorvelCtrl.exe showed no frame"; }
kill "$started" 2>/dev/null; wait "$started" 2>/dev/null || true
wine cmd /c "rmdir /s /q C:\\korvel-package-check" >/dev/null 2>&1 || true
echo "windows package: KorvelCtrl.exe from the unpacked zip drew its first frame"
