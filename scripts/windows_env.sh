# shellcheck shell=bash
# Sourced by the Windows scripts, from the repository's root. Sets what differs between the two
# Windows targets, chosen by KORVEL_WINDOWS_ARCH: x86_64 (the default, win64) or i686 (win32).
# windows_wine then sets up Wine for a 64-bit build in $top ($build and $qt set): a prefix of the
# build's own, one wineserver for the whole run, and WINEPATH naming Qt's, the compiler's and our
# DLLs.
win_arch=${KORVEL_WINDOWS_ARCH:-x86_64}
case $win_arch in
  x86_64)
    win_suffix=win64
    win_preset=windows-x64
    win_top=build-windows
    win_pe_format=pei-x86-64
    win_qt_sha256=5ec5492073fa9823ec9d43bce429b04711f50bf0f2b711663c50b102b473e41a ;;
  i686)
    win_suffix=win32
    win_preset=windows-x86
    win_top=build-windows32
    win_pe_format=pei-i386
    win_qt_sha256=35809233b16315dc184af51c3a62199db9a80daad919dcca39f692dcc09f7c3d ;;
  *)
    echo "unknown Windows architecture '$win_arch' (x86_64 or i686)" >&2
    exit 2 ;;
esac
win_triplet=$win_arch-w64-mingw32
win_toolchain=cmake/mingw-w64-$win_arch.cmake
win_qt_archive=../shared/windows/qt-6.4.2-$win_triplet.tar.xz
# The compiler's runtime DLLs (libstdc++, libgcc_s_seh or _dw2, winpthread).
win_runtime_dirs=("/usr/lib/gcc/$win_triplet/12-posix" "/usr/$win_triplet/lib")

windows_path() { echo "Z:${1//\//\\}"; }

windows_wine() {
  if [ "$win_arch" != x86_64 ]; then
    # Wine's 32-bit half needs wine32, which breaks 64-bit Wine on these machines.
    echo "32-bit Windows programs cannot run on this machine" >&2
    exit 1
  fi
  # Quiet, with no prompt to install Mono or Gecko.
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

  # The programs find Qt, the compiler's runtime and our KorvelAPI.dll on WINEPATH.
  local winepath= d
  for d in "$qt/bin" "${win_runtime_dirs[@]}" "$build/sim"; do
    winepath+="${winepath:+;}$(windows_path "$d")"
  done
  export WINEPATH=$winepath
  export QT_PLUGIN_PATH=$(windows_path "$qt/plugins")
}
