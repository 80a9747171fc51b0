#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the screenshots need; with
# KORVEL_PACKAGING=1 also what building and checking the Debian package needs, and with
# KORVEL_WINDOWS=1 what the Windows cross build and its tests under Wine need, and with
# KORVEL_LINUX32=1 what the 32-bit Linux build and its tests under qemu-i386 need.
# Idempotent: does nothing when everything is present.
set -euo pipefail

# gcc-multilib: the loader's tests build a 32-bit library with gcc -m32 for its width check.
core_packages=(cmake g++ make ninja-build pkg-config nlohmann-json3-dev libcli11-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format python3 gcc-multilib)
gui_packages=(qt6-base-dev libgl-dev fonts-dejavu-core xvfb xauth)
# The facility tests run the real Prometheus and ansible-core against korveld and korvelctl.
facility_packages=(prometheus ansible-core)
# Man pages are written and rendered, and shell completion is run, by the build and its tests.
doc_packages=(help2man groff-base man-db bash-completion)
# korveld's rack page is tested in a real browser: headless chromium driven over WebDriver.
browser_packages=(chromium chromium-driver python3-selenium)
# scripts/package.sh and scripts/install_check.sh: dependencies, hardening flags and checks;
# systemd for systemd-analyze on korveld's unit, curl to ask the installed korveld.
packaging_packages=(dpkg-dev file lintian desktop-file-utils appstream systemd curl)
# libFuzzer and whole-program timing, for scripts/fuzz.sh and scripts/benchmarks.sh; the
# accessibility bus, its Python client and xdotool, for scripts/accessibility_tree.sh.
quality_packages=(clang libclang-rt-14-dev hyperfine at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus-x11
  xdotool xvfb xauth)
# scripts/windows.sh: the mingw-w64 cross compilers for 64- and 32-bit Windows, Wine to run what
# the 64-bit one builds (never wine32: it breaks 64-bit Wine), and the Linux Qt's host tools
# (moc, rcc, uic) that a cross build of Qt code uses; dpkg-dev unpacks the source packages of
# cpp-httplib and Google Benchmark, curl asks the packed korveld.exe.
windows_packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
  wine wine64 fonts-wine qt6-base-dev-tools googletest xz-utils zip unzip xvfb xauth x11-apps
  imagemagick dpkg-dev curl)
# scripts/linux32.sh: g++ -m32 and qemu-i386 to run what it builds (no 32-bit code runs natively
# here), and GoogleTest's sources to build it for -m32.
linux32_packages=(g++-multilib qemu-user googletest)
extra_packages=(${KORVEL_EXTRA_PACKAGES:-})

packages=("${core_packages[@]}")
if [ "${KORVEL_CORE_ONLY:-0}" != 1 ]; then
  packages+=("${gui_packages[@]}" "${doc_packages[@]}" "${browser_packages[@]}" "${facility_packages[@]}")
fi
if [ "${KORVEL_PACKAGING:-0}" = 1 ]; then
  packages+=("${doc_packages[@]}" "${packaging_packages[@]}")
fi
if [ "${KORVEL_QUALITY_TOOLS:-0}" = 1 ]; then
  packages+=("${quality_packages[@]}")
fi
if [ "${KORVEL_WINDOWS:-0}" = 1 ]; then
  packages+=("${windows_packages[@]}")
fi
if [ "${KORVEL_LINUX32:-0}" = 1 ]; then
  packages+=("${linux32_packages[@]}")
fi
packages+=("${extra_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" != 0 ]; then
  if command -v sudo >/dev/null; then
    exec sudo -E "$0" "$@"
  fi
  echo "setup: missing packages (${missing[*]}); run this script as root" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
