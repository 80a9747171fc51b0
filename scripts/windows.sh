#!/usr/bin/env bash
# Cross-builds everything for 64-bit Windows with mingw-w64 and runs every test under Wine.
#   scripts/windows.sh            build (Release) into build-windows/build, run all tests
#   scripts/windows.sh --package  also leave build-windows/KorvelCtrl-<version>-win64.zip and
#                                 run its programs from a clean folder
#   scripts/windows.sh --no-tests build only
#   scripts/windows.sh --bench    also build the benchmarks (Google Benchmark for mingw is built
#                                 from Debian's source package first)
# KORVEL_WINDOWS_TARGETS="korvelctl ..." builds only those targets; KORVEL_CTEST_ARGS is passed
# to ctest (e.g. "-R Bench"). Qt for mingw comes from KORVEL_WINDOWS_QT_ARCHIVE (default: the
# prebuilt archive beside the repository, ../shared/windows/), else scripts/windows_qt.sh
# builds it from Debian's source (slow).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

run_tests=1
package=0
bench=OFF
for arg in "$@"; do
  case $arg in
    --package) package=1 ;;
    --bench) bench=ON ;;
    --no-tests) run_tests=0 ;;
    *) echo "windows.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

KORVEL_WINDOWS=1 scripts/setup.sh

top=$repo/build-windows
build=$top/build
deps=$top/deps
qt=$top/qt
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
mkdir -p "$top"

# Qt 6 for mingw: unpacked once from the archive (checked), or built from source.
qt_archive=${KORVEL_WINDOWS_QT_ARCHIVE:-$repo/../shared/windows/qt-6.4.2-x86_64-w64-mingw32.tar.xz}
qt_sha256=5ec5492073fa9823ec9d43bce429b04711f50bf0f2b711663c50b102b473e41a
if [ ! -f "$qt/.unpacked" ]; then
  rm -rf "$qt" && mkdir -p "$qt"
  if [ -f "$qt_archive" ]; then
    echo "$qt_sha256  $qt_archive" | sha256sum -c --quiet - ||
      { echo "windows.sh: $qt_archive is not the expected archive" >&2; exit 1; }
    tar -xJf "$qt_archive" -C "$qt"
    # The archive holds one folder; use it as the prefix.
    inner=$(find "$qt" -mindepth 1 -maxdepth 1 -type d)
    if [ "$(echo "$inner" | wc -l)" = 1 ] && [ ! -d "$qt/lib" ]; then
      mv "$inner"/* "$qt"/ && rmdir "$inner"
    fi
  else
    echo "windows.sh: no $qt_archive; building Qt for mingw from source (20-30 minutes)"
    scripts/windows_qt.sh "$qt"
  fi
  touch "$qt/.unpacked"
fi

# GoogleTest from Debian's sources, and the header-only libraries by their own CMake files,
# in a prefix of their own: /usr/include must stay out of a Windows build.
if [ ! -f "$deps/.ready" ]; then
  rm -rf "$deps" "$top/gtest"
  cmake -S /usr/src/googletest -B "$top/gtest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$deps" >/dev/null
  cmake --build "$top/gtest"
  cmake --install "$top/gtest" >/dev/null
  mkdir -p "$deps/include" "$deps/share/cmake"
  ln -s /usr/include/nlohmann "$deps/include/nlohmann"
  ln -s /usr/include/CLI "$deps/include/CLI"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$deps/share/cmake/"
  touch "$deps/.ready"
fi

if [ "$bench" = ON ] && [ ! -f "$deps/.benchmark" ]; then
  scripts/debian_sources.sh
  rm -rf "$top/src" "$top/benchmark" && mkdir -p "$top/src"
  (cd "$top/src" && apt-get source -qq benchmark)
  # No git here to read a version from: take the project's own.
  cmake -S "$(echo "$top"/src/benchmark-*/)" -B "$top/benchmark" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$deps" \
    -DGIT_VERSION=0.0.0 -DBUILD_SHARED_LIBS=OFF -DBENCHMARK_ENABLE_TESTING=OFF \
    -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF >/dev/null
  cmake --build "$top/benchmark"
  cmake --install "$top/benchmark" >/dev/null
  touch "$deps/.benchmark"
fi

# CI builds stop on any warning; a developer's build only shows them.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_BUILD_BENCH="$bench" \
  -DKORVEL_WERROR=$werror \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$qt;$deps" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST ${KORVEL_CMAKE_ARGS:-} >/dev/null
targets=()
for t in ${KORVEL_WINDOWS_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j"$(nproc)" "${targets[@]}"

# Wine, with the programs' DLLs on its path.
. scripts/windows_env.sh

if [ "$run_tests" = 1 ]; then
  # Under load Wine now and then fails to start a program at all: the test fails in a few
  # milliseconds with no output. Such tests run once more, one at a time, and must pass then;
  # the first failure stays in the log above, and a test that fails twice fails the stage.
  if ! QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$(nproc)" \
    --timeout 300 ${KORVEL_CTEST_ARGS:-}; then
    echo "windows.sh: running the failed tests once more, one at a time:"
    cat "$build/Testing/Temporary/LastTestsFailed.log"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --rerun-failed \
      --timeout 300
  fi
fi

if [ "$package" = 1 ]; then
  scripts/windows_package.sh "$build" "$qt"
fi
echo "windows.sh: done in ${SECONDS} s"
