# Sourced by the Windows scripts once build-windows/ holds a build: a Wine prefix of the build's
# own, one wineserver for the whole run, and WINEPATH naming Qt's, the compiler's and our DLLs.
# Expects $top (build-windows), $build and $qt.
# Wine: a prefix of the build's own, quiet, with no prompt to install Mono or Gecko.
export WINEPREFIX=$top/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
if [ ! -f "$WINEPREFIX/.ready" ]; then
  rm -rf "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.ready"
fi
# One server for the whole run, started before anything is timed.
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wine cmd /c exit >/dev/null 2>&1 || true

windows_path() { echo "Z:${1//\//\\}"; }
# The programs find Qt, the compiler's runtime and our KorvelAPI.dll on WINEPATH.
runtime_dirs=("$qt/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib
  "$build/sim")
winepath=
for d in "${runtime_dirs[@]}"; do winepath+="${winepath:+;}$(windows_path "$d")"; done
export WINEPATH=$winepath
export QT_PLUGIN_PATH=$(windows_path "$qt/plugins")

