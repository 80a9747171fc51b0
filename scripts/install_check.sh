#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine, runs the installed programs, man
# page and shell completion, then purges the package and checks that nothing of it is left.
# Run as root (CI does); needs no display.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
[ "$(id -u)" = 0 ] || { echo "install_check.sh: run it as root" >&2; exit 1; }
# 26 hours of clock apart from the second package reproducible_check.sh makes.
TZ=Etc/GMT+12 scripts/package.sh
scripts/reproducible_check.sh
deb=$(ls build-pkg/korvelctrl_*_amd64.deb)
version=$(dpkg-deb -f "$deb" Version)

export DEBIAN_FRONTEND=noninteractive
apt-get remove --purge -y -qq korvelctrl >/dev/null 2>&1 || true
apt-get install -y -qq "./$deb" >/dev/null
installed=$(dpkg-query -L korvelctrl)

work=$(mktemp -d)
# A failed check leaves neither the package nor its files behind.
cleanup() {
    cd /
    rm -rf "$work"
    if dpkg-query -W -f='${Status}' korvelctrl 2>/dev/null | grep -q 'ok installed'; then
        apt-get remove --purge -y -qq korvelctrl >/dev/null
    fi
}
trap cleanup EXIT
check() {
    echo "install check: $1"
}
fail() {
    echo "install check FAILED: $*" >&2
    exit 1
}
# Matches against a command's whole output. A pipe into grep -q would let grep quit at the
# first match and the writer die of SIGPIPE, which pipefail counts as a failure.
has() {
    local pattern=$1 output
    shift
    output=$("$@") && grep -q -- "$pattern" <<<"$output"
}

# Only installed files: a clean PATH, a working folder of nothing, a bench of its own.
cd "$work"
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
export KORVEL_SIM_BENCH="$work/bench/bench.json"
unset LD_LIBRARY_PATH

check "korvelctl --help, --version"
has '^Subcommands:' korvelctl --help || fail "korvelctl --help lists no commands"
[ "$(korvelctl --version)" = "korvelctl $version" ] || fail "korvelctl --version: $(korvelctl --version)"
[ "$(korvel-sim --version)" = "korvel-sim $version" ] || fail "korvel-sim --version: $(korvel-sim --version)"

check "korvel-sim list and korvelctl read on a new bench"
has '^1 *rimo:0 ' korvel-sim list || fail "korvel-sim list shows no rimo:0"
has '^VideoInputMode ' korvelctl read -m rimo || fail "korvelctl read -m rimo shows no fields"
# The programs load the packaged library from the package's own folder, not the system's...
has "^file: /usr/lib/.*/korvelctrl/libKorvelAPI.so$" korvelctl library ||
    fail "korvelctl does not load the packaged libKorvelAPI: $(korvelctl library 2>&1)"
! has "libKorvelAPI" ldd /usr/bin/korvelctl || fail "korvelctl links libKorvelAPI instead of loading it"
# ...a library named by KORVEL_LIBRARY or --library comes first, as a vendor's build would...
mkdir "$work/vendor" && cp /usr/lib/*/korvelctrl/libKorvelAPI.so "$work/vendor/"
has "^file: $work/vendor/libKorvelAPI.so$" env KORVEL_LIBRARY="$work/vendor/libKorvelAPI.so" korvelctl library ||
    fail "KORVEL_LIBRARY does not replace the packaged libKorvelAPI"
has "^found by: --library$" korvelctl --library "$work/vendor/libKorvelAPI.so" library ||
    fail "--library does not replace the packaged libKorvelAPI"
# ...and one that cannot be used is named, with korvelctl's own exit status.
set +e
why=$(korvelctl --library "$work/vendor" status -m rimo 2>&1)
status=$?
set -e
[ "$status" = 10 ] && grep -q "vendor is a folder" <<<"$why" ||
    fail "a folder given as the library: status $status, $why"

check "KorvelCtrl starts offscreen and draws its first frame"
# Qt logs each flush of a window to the screen; the main window's first is its first frame.
log="$work/KorvelCtrl.log"
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.widgets.painting=true" \
    timeout 20 KorvelCtrl >"$log" 2>&1 &
started=$!
for _ in $(seq 200); do
    grep -q "Flushing .* of CKorvelCtrlDlg" "$log" && break
    kill -0 "$started" 2>/dev/null || break
    sleep 0.1
done
grep -q "Flushing .* of CKorvelCtrlDlg" "$log" || { cat "$log" >&2; fail "KorvelCtrl showed no frame"; }
kill "$started" && wait "$started" || true

check "man pages"
for page in KorvelCtrl korvelctl korvel-sim; do
    man -w "$page" >/dev/null || fail "man -w $page finds nothing"
done

check "bash completion of 'korvelctl apply -m selk Inp<Tab>'"
# The loader finds the installed script; the cases run against the installed korvelctl.
completion=$("$repo/tests/packaging/completion_test.sh") || fail "bash completion: $completion"

check "purge leaves nothing behind"
cd /
apt-get remove --purge -y -qq korvelctrl >/dev/null
! dpkg-query -W -f='${Status}' korvelctrl 2>/dev/null | grep -q 'ok installed' ||
    fail "korvelctrl is still installed"
while IFS= read -r path; do
    [ "$path" = /. ] && continue
    if [ -L "$path" ] || [ -f "$path" ]; then fail "left after purge: $path"; fi
    # A folder stays only if another package owns it or it holds what is not ours.
    if [ -d "$path" ] && ! dpkg-query -S "$path" >/dev/null 2>&1 &&
        [ -z "$(ls -A "$path")" ]; then
        fail "left after purge: $path"
    fi
done <<<"$installed"
echo "install check: passed"
