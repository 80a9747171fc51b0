#!/usr/bin/env bash
# Lets apt-get source fetch Debian's source packages: adds a deb-src entry for the main archive,
# in the same deb822 form and with the same key as the machine's own entry, unless one is there.
set -euo pipefail
if grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  exit 0
fi
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
cat >/etc/apt/sources.list.d/korvel-src.sources <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt-get update -qq
