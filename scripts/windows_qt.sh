#!/usr/bin/env bash
# Builds qtbase 6.4.2 for Windows with mingw-w64 from Debian's qt6-base source package, into
# PREFIX, with the recipe of the prebuilt archive that scripts/windows.sh normally unpacks:
# shared Core, Gui, Widgets and Test, the windows and offscreen platform plugins and the
# windowsvista style. About 35 CPU-minutes (20-30 minutes on two cores); needs a deb-src line
# for Debian's main archive, which scripts/debian_sources.sh adds when missing.
#   scripts/windows_qt.sh PREFIX [--arch x86_64|i686]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
prefix=${1:?usage: windows_qt.sh PREFIX [--arch x86_64|i686]}
if [ "${2:-}" = --arch ]; then export KORVEL_WINDOWS_ARCH=${3:?--arch needs x86_64 or i686}; fi
. scripts/windows_env.sh
toolchain=$repo/$win_toolchain
mkdir -p "$prefix" && prefix=$(cd "$prefix" && pwd)
KORVEL_WINDOWS=1 KORVEL_EXTRA_PACKAGES="dpkg-dev perl" scripts/setup.sh

scripts/debian_sources.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get source -qq qt6-base)
source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')

cmake -S "$source_dir" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_tabletevent=OFF -DFEATURE_icu=OFF -DFEATURE_jpeg=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_jpeg=OFF
cmake --build "$work/build" -j"$(nproc)"
cmake --install "$work/build"
echo "windows_qt.sh: Qt for $win_arch mingw-w64 is in $prefix"
