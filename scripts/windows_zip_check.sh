#!/usr/bin/env bash
# Checks a Windows zip from its files' PE headers, without running anything (nothing 32-bit runs
# on these machines): every program and DLL is built for the zip's architecture, KorvelAPI.dll
# lies beside the programs and exports exactly the functions of sim/korvel_api.def, KorvelCtrl.exe,
# korvelctl.exe and korveld.exe do not import it but name each of those functions (they load it
# at run time), and every DLL that a file imports is in the zip beside the programs or is one of
# Windows' own. Prints each check with "ok" or "FAILED" and what failed, and fails when any did.
#   scripts/windows_zip_check.sh ZIP    (KORVEL_WINDOWS_ARCH=i686 for a win32 zip)
set -euo pipefail
zip=$(realpath "${1:?usage: windows_zip_check.sh ZIP}")
cd "$(dirname "$0")/.."
. scripts/windows_env.sh
objdump=$win_triplet-objdump
# Windows' own DLLs that the programs, Qt and the compiler's runtime may import; anything else
# must ship in the zip.
declare -A known=()
for dll in advapi32 api-ms-win-core-synch-l1-2-0 api-ms-win-core-winrt-l1-1-0 \
  api-ms-win-core-winrt-string-l1-1-0 authz comdlg32 d3d9 d3d11 dwmapi dwrite dxgi gdi32 imm32 \
  kernel32 mpr msvcrt netapi32 ole32 oleaut32 shcore shell32 shlwapi user32 userenv \
  uxtheme version winmm ws2_32 wtsapi32; do
  known[$dll.dll]=windows
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
# The zip holds one folder of its own name: the programs, their DLLs and the plugin folders.
root=$work/$(basename "$zip" .zip)
binaries=()
while IFS= read -r -d '' f; do binaries+=("${f#"$root"/}"); done \
  < <(find "$root" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0 | sort -z)

named_for_arch() {
  case $zip in
    *-"$win_suffix".zip) ;;
    *) echo "$(basename "$zip") is not named -$win_suffix.zip"; return 1 ;;
  esac
}

built_for_arch() {
  local f format bad=0
  [ ${#binaries[@]} -gt 0 ] || { echo "no .exe or .dll in the zip"; return 1; }
  for f in "${binaries[@]}"; do
    format=$("$objdump" -f "$root/$f" 2>&1 | sed -n 's/.*file format //p')
    if [ "$format" != "$win_pe_format" ]; then
      echo "$f: ${format:-not a PE file}"
      bad=1
    fi
  done
  return $bad
}

library_beside_programs() {
  local f bad=0
  for f in KorvelAPI.dll KorvelCtrl.exe korvelctl.exe korvel-sim.exe korveld.exe; do
    [ -f "$root/$f" ] || { echo "no $f in the zip's folder"; bad=1; }
  done
  return $bad
}

# check_exports.cmake lists its problems in a CMake error; keep just those lines.
check_exports() {
  local out
  out=$(cmake -DOBJDUMP="$objdump" -DDEF=sim/korvel_api.def "$@" \
    -P tests/windows/check_exports.cmake 2>&1) && return 0
  sed -e '/^CMake Error at/d' -e '/^-- /d' -e '/^ *$/d' -e 's/^ *//' <<<"$out"
  return 1
}

library_exports() { check_exports -DDLL="$root/KorvelAPI.dll"; }

programs_load_library() {
  check_exports -DPROGRAMS="$root/KorvelCtrl.exe;$root/korvelctl.exe;$root/korveld.exe"
}

imports_shipped() {
  local f dll imports bad=0
  for f in "$root"/*; do
    f=${f##*/}
    known[${f,,}]=zip
  done
  for f in "${binaries[@]}"; do
    imports=$("$objdump" -p "$root/$f" 2>/dev/null) ||
      { echo "$f: $objdump cannot read it"; bad=1; continue; }
    while read -r dll; do
      if [ -z "${known[${dll,,}]:-}" ]; then
        echo "$f imports $dll, which is neither beside the programs nor Windows' own"
        bad=1
      fi
    done < <(sed -n 's/^\tDLL Name: //p' <<<"$imports")
  done
  return $bad
}

failed=()
checks=0
check() {
  local title=$1 out
  shift
  checks=$((checks + 1))
  if out=$("$@"); then
    echo "  ok      $title"
  else
    echo "  FAILED  $title"
    sed 's/^/            /' <<<"$out"
    failed+=("$title")
  fi
}

echo "windows zip check: $(basename "$zip") (${#binaries[@]} programs and DLLs)"
check "named for $win_suffix" named_for_arch
check "every .exe and .dll is $win_pe_format" built_for_arch
check "KorvelAPI.dll is beside the four programs" library_beside_programs
check "KorvelAPI.dll exports exactly the functions of sim/korvel_api.def" library_exports
check "the programs but korvel-sim.exe do not import KorvelAPI.dll, name each of its functions" \
  programs_load_library
check "every imported DLL is in the zip or Windows' own" imports_shipped
if [ ${#failed[@]} -gt 0 ]; then
  echo "windows zip check FAILED: ${#failed[@]} of $checks checks" >&2
  exit 1
fi
echo "windows zip check: all $checks checks passed"
