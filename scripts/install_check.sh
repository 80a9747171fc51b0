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
    if [ -n "${korveld:-}" ]; then kill "$korveld" 2>/dev/null || true; fi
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
has '^Commands:' korvelctl --help || fail "korvelctl --help lists no commands"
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
for page in KorvelCtrl korvelctl korvel-sim korveld; do
    man -w "$page" >/dev/null || fail "man -w $page finds nothing"
done
# groff's warnings are what a page that does not render well shows.
warnings=$(MANWIDTH=80 man --warnings korveld 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man korveld: $warnings"
has "GET /api/v1/events" env MANWIDTH=80 man korveld || fail "man korveld shows no endpoints"

check "Depends names the package of every library the programs link"
# dpkg-shlibdeps computes Depends; this catches a program it was never shown. The package of a
# library is looked up by the path the loader finds and by its real path (merged /usr).
# Depends' package names, one a line, without versions or alternatives' bars.
depends=$(dpkg-deb -f "$repo/$deb" Depends | sed 's/([^)]*)//g; s/[,|]/\n/g' | tr -d ' ')
package_of() {
    { dpkg-query -S "$1" || dpkg-query -S "$(readlink -f "$1")"; } 2>/dev/null |
        sed -n 's/^\([^:, ]*\)[^ ]*: .*/\1/p' | head -1
}
for program in /usr/bin/korvelctl /usr/bin/korvel-sim /usr/bin/korveld /usr/bin/KorvelCtrl; do
    needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
    while read -r soname _ path _; do
        grep -qxF -- "$soname" <<<"$needed" || continue
        owner=$(package_of "$path")
        [ -n "$owner" ] || fail "$program links $path, which no installed package holds"
        grep -qxF -- "$owner" <<<"$depends" ||
            fail "$program links $soname of $owner, which Depends does not name:" $depends
    done < <(ldd "$program" | grep ' => /')
done

check "korveld.service is installed, not enabled, and systemd-analyze verify passes"
unit=$(grep '/systemd/system/korveld.service$' <<<"$installed") || fail "no korveld.service installed"
[ "$(systemctl --root=/ is-enabled korveld.service 2>&1)" = disabled ] ||
    fail "korveld.service is $(systemctl --root=/ is-enabled korveld.service 2>&1), not disabled"
# Also checks that ExecStart's program and the Documentation= man page are installed.
verified=$(systemd-analyze verify "$unit" 2>&1) || fail "systemd-analyze verify: $verified"
[ -z "$verified" ] || fail "systemd-analyze verify: $verified"

check "korveld serves /healthz, writes its audit log in the state folder and ends 0 on SIGTERM"
# systemd is not PID 1 here: korveld runs by hand, with the state folder the unit sets.
http() {
    curl --noproxy '*' -sS --max-time 10 "$@"
}
export XDG_STATE_HOME="$work/state"
korveld --listen 127.0.0.1:0 >"$work/korveld.out" 2>"$work/korveld.err" &
korveld=$!
url=
for _ in $(seq 100); do
    url=$(sed -n 's|^korveld: serving .* on \(http://127\.0\.0\.1:[0-9]*/\).*|\1|p' "$work/korveld.out")
    [ -n "$url" ] && break
    kill -0 "$korveld" 2>/dev/null || break
    sleep 0.1
done
[ -n "$url" ] || fail "korveld did not start: $(cat "$work/korveld.out" "$work/korveld.err")"
health=$(http "${url}healthz") || fail "GET /healthz: $health"
grep -q '"status":"ok","units":4,' <<<"$health" || fail "GET /healthz on the new bench: $health"
answer=$(http -X PATCH -H 'Content-Type: application/json' \
    -d '{"fields": {"Input": "HDMI"}, "dry_run": true}' "${url}api/v1/units/selk/-/settings") ||
    fail "dry run: $answer"
grep -q '"result":"would change"' <<<"$answer" || fail "dry run: $answer"
audit="$XDG_STATE_HOME/korvel/korveld-audit.log"
[ "$(stat -c %a "$audit" 2>&1)" = 600 ] && grep -q '"dry_run":true' "$audit" ||
    fail "no audit line in $audit, readable by its owner only"
kill -TERM "$korveld"
status=0
wait "$korveld" || status=$?
[ "$status" = 0 ] || fail "korveld ended with status $status after SIGTERM: $(cat "$work/korveld.err")"
unset XDG_STATE_HOME

check "Prometheus' rules pass their tests; Ansible finds the collection and runs it"
prometheus_dir=/usr/share/korvelctrl/prometheus
promtool check config "$prometheus_dir/prometheus.yml" >/dev/null ||
    fail "promtool check config $prometheus_dir/prometheus.yml"
has SUCCESS promtool test rules "$prometheus_dir/korvel-alerts.test.yml" ||
    fail "promtool test rules: $(promtool test rules "$prometheus_dir/korvel-alerts.test.yml" 2>&1)"
# Ansible's own files go to the work folder; the collection is found where Ansible looks by
# default, the module runs the installed korvelctl found on PATH.
export ANSIBLE_HOME="$work/ansible" ANSIBLE_LOCAL_TEMP="$work/ansible/tmp" ANSIBLE_NOCOLOR=1
has '^> KORVELCTRL.KORVEL.KORVEL_SETTINGS' ansible-doc korvelctrl.korvel.korvel_settings ||
    fail "ansible-doc does not find korvelctrl.korvel.korvel_settings"
korvel-sim set selk:0 --id CAM1 >/dev/null
has '"target_id": "CAM1"' ansible localhost -i localhost, -c local -m korvelctrl.korvel.korvel_facts \
    -e ansible_python_interpreter=/usr/bin/python3 ||
    fail "korvel_facts: $(ansible localhost -i localhost, -c local -m korvelctrl.korvel.korvel_facts 2>&1)"
unset ANSIBLE_HOME ANSIBLE_LOCAL_TEMP ANSIBLE_NOCOLOR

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
