#!/usr/bin/env bash
# Builds the Debian package build-pkg/korvelctrl_VERSION_amd64.deb (-O2 with Debian's hardening
# flags, installed under /usr) and checks it: desktop entry, metainfo, and no lintian error.
set -euo pipefail
cd "$(dirname "$0")/.."
KORVEL_PACKAGING=1 scripts/setup.sh
. scripts/preset_env.sh
build=${KORVEL_PACKAGE_BUILD_DIR:-build-pkg}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake --preset package -B "$build" \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DCMAKE_SHARED_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" ${KORVEL_CMAKE_ARGS:-} >/dev/null
# Dates in the package (the man pages', every file's time in the archive) are the commit's, as
# the build worked it out.
export SOURCE_DATE_EPOCH=$(cat "$build/packaging/source_date_epoch.txt")
cmake --build "$build" -j"$korvel_jobs"
rm -f "$build"/korvelctrl_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$build/korvelctrl_${version}_amd64.deb"
[ -f "$deb" ] || { echo "package.sh: cpack made no $deb" >&2; exit 1; }

# The desktop entry and metainfo as packaged.
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
dpkg-deb -x "$deb" "$files"
desktop-file-validate "$files"/usr/share/applications/korvelctrl.desktop
appstreamcli validate --no-net "$files"/usr/share/metainfo/*.metainfo.xml
# Errors fail the build; warnings are listed and stay visible.
lintian --fail-on error --tag-display-limit 0 "$deb" 2> >(grep -v "running with root" >&2)
echo "$deb"
