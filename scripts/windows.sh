#!/usr/bin/env bash
# Cross-builds everything for 64-bit Windows with mingw-w64 and runs every test under Wine.
#   scripts/windows.sh            build (Release) into build-windows/build, run all tests
#   scripts/windows.sh --package  also leave build-windows/KorvelCtrl-<version>-win64.zip, check
#                                 it statically and run its programs from a clean folder
#   scripts/windows.sh --no-tests build only
#   scripts/windows.sh --benchmarks also build the benchmarks (Google Benchmark for mingw is built
#                                 from Debian's source package first)
#   scripts/windows.sh --arch i686 [--package]
#                                 32-bit Windows, into build-windows32/: the four programs and
#                                 KorvelAPI.dll only, and KorvelCtrl-<version>-win32.zip checked
#                                 statically (no 32-bit program runs on these machines)
# KORVEL_WINDOWS_TARGETS="korvelctl ..." builds only those targets; KORVEL_CTEST_ARGS is passed
# to ctest (e.g. "-R Bench"). Qt for mingw comes from KORVEL_WINDOWS_QT_ARCHIVE (default: the
# prebuilt archive of the architecture beside the repository, ../shared/windows/), else
# scripts/windows_qt.sh builds it from Debian's source (slow).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

run_tests=1
package=0
benchmarks=OFF
while [ $# -gt 0 ]; do
  case $1 in
    --package) package=1 ;;
    --benchmarks) benchmarks=ON ;;
    --no-tests) run_tests=0 ;;
    --arch) export KORVEL_WINDOWS_ARCH=${2:?--arch needs x86_64 or i686}; shift ;;
    *) echo "windows.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
. scripts/windows_env.sh

build_tests=ON
if [ "$win_arch" = i686 ]; then
  [ "$benchmarks" = OFF ] || { echo "windows.sh: no benchmarks for 32-bit Windows" >&2; exit 2; }
  # Nothing 32-bit runs here: no tests to build, and the zip needs only these.
  build_tests=OFF
  run_tests=0
  : "${KORVEL_WINDOWS_TARGETS:=KorvelCtrl korvelctl korvel-sim korveld KorvelAPI}"
fi

KORVEL_WINDOWS=1 scripts/setup.sh
. scripts/preset_env.sh

top=$repo/$win_top
build=$top/build
deps=$top/deps
qt=$top/qt
toolchain=$repo/$win_toolchain
mkdir -p "$top"

# Qt 6 for mingw: unpacked once per checkout from the archive (checked), or built from source.
# The marker holds the archive's checksum, so a new archive is unpacked afresh.
qt_archive=${KORVEL_WINDOWS_QT_ARCHIVE:-$repo/$win_qt_archive}
if [ "$(cat "$qt/.unpacked" 2>/dev/null)" != "$win_qt_sha256" ]; then
  rm -rf "$qt" && mkdir -p "$qt"
  if [ -f "$qt_archive" ]; then
    echo "$win_qt_sha256  $qt_archive" | sha256sum -c --quiet - ||
      { echo "windows.sh: $qt_archive is not the expected archive" >&2; exit 1; }
    tar -xJf "$qt_archive" -C "$qt"
    # The archive holds one folder; use it as the prefix.
    inner=$(find "$qt" -mindepth 1 -maxdepth 1 -type d)
    if [ "$(echo "$inner" | wc -l)" = 1 ] && [ ! -d "$qt/lib" ]; then
      mv "$inner"/* "$qt"/ && rmdir "$inner"
    fi
  else
    echo "windows.sh: no $qt_archive; building Qt for $win_arch mingw from source (20-30 minutes)"
    scripts/windows_qt.sh "$qt" --arch "$win_arch"
  fi
  echo "$win_qt_sha256" >"$qt/.unpacked"
fi

# The header-only libraries by their own CMake files, and GoogleTest from Debian's sources when
# tests are built, in a prefix of their own: /usr/include must stay out of a Windows build.
if [ ! -f "$deps/.ready" ]; then
  rm -rf "$deps" && mkdir -p "$deps/include" "$deps/share/cmake"
  ln -s /usr/include/nlohmann "$deps/include/nlohmann"
  ln -s /usr/include/CLI "$deps/include/CLI"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$deps/share/cmake/"
  touch "$deps/.ready"
fi
# cpp-httplib as one header (Debian's package has only a split header and a shared library for
# Linux), from Debian's source package of the same library.
if [ ! -f "$deps/.httplib" ]; then
  scripts/debian_sources.sh
  rm -rf "$top/src-httplib" && mkdir -p "$top/src-httplib"
  (cd "$top/src-httplib" && apt-get source -qq cpp-httplib >/dev/null)
  cp "$(echo "$top"/src-httplib/cpp-httplib-*/)httplib.h" "$deps/include/"
  touch "$deps/.httplib"
fi
if [ "$build_tests" = ON ] && [ ! -f "$deps/.gtest" ]; then
  rm -rf "$top/gtest"
  cmake -S /usr/src/googletest -B "$top/gtest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$deps" >/dev/null
  cmake --build "$top/gtest" -j"$korvel_jobs"
  cmake --install "$top/gtest" >/dev/null
  touch "$deps/.gtest"
fi

if [ "$benchmarks" = ON ] && [ ! -f "$deps/.benchmark" ]; then
  scripts/debian_sources.sh
  rm -rf "$top/src" "$top/benchmark" && mkdir -p "$top/src"
  (cd "$top/src" && apt-get source -qq benchmark)
  # No git here to read a version from: take the project's own.
  cmake -S "$(echo "$top"/src/benchmark-*/)" -B "$top/benchmark" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$deps" \
    -DGIT_VERSION=0.0.0 -DBUILD_SHARED_LIBS=OFF -DBENCHMARK_ENABLE_TESTING=OFF \
    -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF >/dev/null
  cmake --build "$top/benchmark" -j"$korvel_jobs"
  cmake --install "$top/benchmark" >/dev/null
  touch "$deps/.benchmark"
fi

# Flags, toolchain and Qt's folders: the windows-x64 or windows-x86 preset.
cmake --preset "$win_preset" -DKORVEL_BUILD_BENCHMARKS="$benchmarks" ${KORVEL_CMAKE_ARGS:-} >/dev/null
targets=()
for t in ${KORVEL_WINDOWS_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j"$korvel_jobs" "${targets[@]}"

# Wine, with the programs' DLLs on its path.
if [ "$run_tests" = 1 ] || { [ "$package" = 1 ] && [ "$win_arch" = x86_64 ]; }; then
  windows_wine
fi

reruns=
if [ "$run_tests" = 1 ]; then
  # Under load Wine now and then fails to start a program at all: the test fails in a few
  # milliseconds with no output, though the prefix is made and the server started before any
  # test runs. Such tests run once more, one at a time, and must pass then; the first failure
  # stays in the log above, a test that fails twice fails the stage, and the stage's last lines
  # name every test that needed the second run.
  if ! QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$korvel_jobs" \
    --timeout 300 ${KORVEL_CTEST_ARGS:-}; then
    reruns=$(cut -d: -f2- "$build/Testing/Temporary/LastTestsFailed.log" | paste -sd' ')
    echo "windows.sh: running the failed tests once more, one at a time: $reruns"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --rerun-failed \
      --timeout 300
  fi
fi

if [ "$package" = 1 ]; then
  scripts/windows_package.sh "$build" "$qt"
fi
for test in $reruns; do
  echo "windows.sh: RERUN: $test failed at first and passed when run again"
done
echo "windows.sh: done in ${SECONDS} s"
