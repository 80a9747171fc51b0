#!/usr/bin/env bash
# Packs the commit a second time and fails unless the .deb is byte for byte the one
# scripts/package.sh made. Every step whose output could carry a date runs again: the programs
# and the library are linked again (so stripped again by CPack), the man pages and the changelog
# are made again, and CPack writes a new archive; the compiled objects, which hold no date, are
# reused to keep CI short. The second run's clock is set 26 hours away from the first's (TZ), so
# that a date taken from the clock rather than from the commit would show as a difference.
#   scripts/reproducible_check.sh     after scripts/package.sh, with its KORVEL_PACKAGE_BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/preset_env.sh
build=${KORVEL_PACKAGE_BUILD_DIR:-build-pkg}
deb=$(ls "$build"/korvelctrl_*.deb)
export SOURCE_DATE_EPOCH=$(cat "$build/packaging/source_date_epoch.txt")
start=$SECONDS

first=$(mktemp -d)
trap 'rm -rf "$first"' EXIT
cp "$deb" "$first/"
rm -f "$deb" "$build"/packaging/*.gz
# The tools' man pages, which help2man writes at build time (KorvelCtrl's is written at configure).
for include in packaging/*.h2m; do
  page=${include##*/}
  rm -f "$build/packaging/${page%.h2m}.1"
done
rm -rf "$build/_CPack_Packages"
# A library newer than everything linked from it: make links every program and library again.
find "$build" -name '*.a' -exec touch {} +
TZ=Etc/GMT-14 cmake --build "$build" -j"$korvel_jobs" >/dev/null
(cd "$build" && TZ=Etc/GMT-14 cpack -G DEB >/dev/null)

if cmp -s "$first/$(basename "$deb")" "$deb"; then
  echo "reproducible check: a second package of this commit is byte-identical ($(basename "$deb"), $((SECONDS - start)) s)"
  exit 0
fi
echo "reproducible check FAILED: a second package of this commit differs from the first:" >&2
old=$first/$(basename "$deb")
mkdir "$first/old" "$first/new"
dpkg-deb -R "$old" "$first/old" && dpkg-deb -R "$deb" "$first/new"
diff -r "$first/old" "$first/new" >&2 || true
diff <(dpkg-deb --fsys-tarfile "$old" | tar -tv --full-time) \
  <(dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time) >&2 || true
exit 1
