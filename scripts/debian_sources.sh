#!/usr/bin/env bash
# Lets apt-get source fetch Debian's source packages: unless a deb-src entry is there already,
# adds one for the archive apt already installs the release from, with that entry's URIs,
# components and key: the first "deb" entry naming the release's own suite (not -updates or
# -security), read from sources.list.d/debian.sources, sources.list, then the other files.
# KORVEL_APT_ROOT=DIR reads and writes DIR/etc/apt and DIR/etc/os-release instead of the
# machine's own, and leaves apt-get update out: for trying the script on a copy.
set -euo pipefail
root=${KORVEL_APT_ROOT:-}
apt=$root/etc/apt
if grep -rqsE '^(deb-src[[:space:]]|Types:.*deb-src)' "$apt/sources.list" "$apt/sources.list.d/"; then
  exit 0
fi
codename=$(. "$root/etc/os-release" && echo "$VERSION_CODENAME")
[ -n "$codename" ] || { echo "debian_sources.sh: no VERSION_CODENAME in os-release" >&2; exit 1; }

# The new entry, in deb822 form whichever form the machine's has.
stanza='
  function stanza(uris, components, key) {
    print "Types: deb-src"
    print "URIs: " uris
    print "Suites: " suite
    print "Components: " components
    # An inline key starts on the next line.
    if (key ~ /^\n/) print "Signed-By:" key
    else if (key != "") print "Signed-By: " key
  }'

# deb822 stanzas: fields may continue on indented lines (an inline Signed-By key does).
from_deb822() {
  awk -v suite="$codename" "$stanza"'
    BEGIN { RS = ""; FS = "\n" }
    {
      delete f; key = ""
      for (i = 1; i <= NF; i++) {
        line = $i
        if (line ~ /^#/) continue
        if (line ~ /^[ \t]/) { if (key != "") f[key] = f[key] "\n" line; continue }
        key = tolower(substr(line, 1, index(line, ":") - 1))
        value = substr(line, index(line, ":") + 1)
        gsub(/^[ \t]+|[ \t]+$/, "", value)
        gsub(/[ \t]+/, " ", value)
        f[key] = value
      }
      if (tolower(f["enabled"]) == "no" || (" " f["types"] " ") !~ / deb /) next
      if ((" " f["suites"] " ") !~ (" " suite " ")) next
      stanza(f["uris"], f["components"], f["signed-by"])
      exit
    }' "$1"
}

# One-line entries: deb [option=value ...] URI SUITE COMPONENT...
from_one_line() {
  awk -v suite="$codename" "$stanza"'
    $1 != "deb" { next }
    {
      line = $0; options = ""
      if (match(line, /\[[^]]*\]/)) {
        options = substr(line, RSTART + 1, RLENGTH - 2)
        line = substr(line, 1, RSTART - 1) substr(line, RSTART + RLENGTH)
      }
      n = split(line, w, /[ \t]+/)
      if (w[3] != suite) next
      components = w[4]
      for (i = 5; i <= n; i++) components = components " " w[i]
      key = ""
      k = split(options, o, /[ \t]+/)
      for (i = 1; i <= k; i++) if (o[i] ~ /^signed-by=/) key = substr(o[i], 11)
      stanza(w[2], components, key)
      exit
    }' "$1"
}

entry=
for file in "$apt/sources.list.d/debian.sources" "$apt/sources.list" "$apt"/sources.list.d/*; do
  [ -f "$file" ] || continue
  case $file in
    *.sources) entry=$(from_deb822 "$file") ;;
    *.list) entry=$(from_one_line "$file") ;;
    *) continue ;;
  esac
  [ -n "$entry" ] && break
done
if [ -z "$entry" ]; then
  echo "debian_sources.sh: no deb entry for $codename in $apt; add a deb-src entry by hand" >&2
  exit 1
fi
echo "$entry" >"$apt/sources.list.d/korvel-src.sources"
echo "debian_sources.sh: added $apt/sources.list.d/korvel-src.sources"
[ -n "$root" ] || apt-get update -qq
