#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine, runs the installed programs, man
# page and shell completion, then purges the package and checks that nothing of it is left.
# Run as root (CI does); needs no display.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" = 0 ] || { echo "install_check.sh: run it as root" >&2; exit 1; }
scripts/package.sh
deb=$(ls build-pkg/korvelctrl_*_amd64.deb)
version=$(dpkg-deb -f "$deb" Version)

export DEBIAN_FRONTEND=noninteractive
apt-get remove --purge -y -qq korvelctrl >/dev/null 2>&1 || true
apt-get install -y -qq "./$deb" >/dev/null
installed=$(dpkg-query -L korvelctrl)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
check() {
    echo "install check: $1"
}
fail() {
    echo "install check FAILED: $*" >&2
    exit 1
}

# Only installed files: a clean PATH, a working folder of nothing, a bench of its own.
cd "$work"
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
export KORVEL_SIM_BENCH="$work/bench/bench.json"
unset LD_LIBRARY_PATH

check "korvelctl --help, --version"
korvelctl --help | grep -q '^Subcommands:' || fail "korvelctl --help lists no commands"
[ "$(korvelctl --version)" = "korvelctl $version" ] || fail "korvelctl --version: $(korvelctl --version)"
[ "$(korvel-sim --version)" = "korvel-sim $version" ] || fail "korvel-sim --version: $(korvel-sim --version)"

check "korvel-sim list and korvelctl read on a new bench"
korvel-sim list | grep -q '^1 *rimo:0 ' || fail "korvel-sim list shows no rimo:0"
korvelctl read -m rimo | grep -q '^VideoInputMode ' || fail "korvelctl read -m rimo shows no fields"
# The programs find the packaged library through their run path, not through the system's.
ldd /usr/bin/korvelctl | grep -q "korvelctrl/libKorvelAPI.so" ||
    fail "korvelctl does not load the packaged libKorvelAPI"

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
reply=$(bash -c 'source /usr/share/bash-completion/bash_completion
    _completion_loader korvelctl
    COMP_WORDS=(korvelctl apply -m selk Inp) COMP_CWORD=4
    COMP_LINE="korvelctl apply -m selk Inp" COMP_POINT=${#COMP_LINE}
    $(complete -p korvelctl | sed -n "s/.*-F \([^ ]*\) .*/\1/p") korvelctl Inp selk 2>/dev/null
    echo "${COMPREPLY[*]}"')
[ "$reply" = "Input=" ] || fail "completion gave '$reply', not 'Input='"

check "purge leaves nothing behind"
cd /
apt-get remove --purge -y -qq korvelctrl >/dev/null
! dpkg-query -W -f='${Status}' korvelctrl 2>/dev/null | grep -q installed || fail "still installed"
while IFS= read -r path; do
    [ -e "$path" ] || [ -L "$path" ] || continue
    # Folders the system or other packages own (/usr/bin, /usr/share/man/man1, ...) stay.
    if [ -d "$path" ] && ! [ -L "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1; then continue; fi
    fail "left after purge: $path"
done <<<"$installed"
echo "install check: passed"
