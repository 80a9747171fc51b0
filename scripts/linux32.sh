#!/usr/bin/env bash
# Builds the plain C++ core for 32-bit x86 Linux (g++ -m32) and runs its tests under qemu-i386:
# the build a vendor's 32-bit libKorvelAPI.so is used with. No Qt: the window is not built.
#   scripts/linux32.sh            build (Release) into build-linux32/build, run the tests
#   scripts/linux32.sh --no-tests build only
# KORVEL_CTEST_ARGS is passed to ctest (e.g. "-R Handle").
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

run_tests=1
for arg in "$@"; do
  case $arg in
    --no-tests) run_tests=0 ;;
    *) echo "linux32.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

KORVEL_LINUX32=1 scripts/setup.sh
. scripts/preset_env.sh

top=$repo/build-linux32
build=$top/build
deps=$top/deps
toolchain=$repo/cmake/linux-i386.cmake
jobs=$korvel_jobs
mkdir -p "$top"

# GoogleTest for -m32 from Debian's sources, in a prefix of its own: the system's libgtest is
# 64-bit. The header-only libraries are found where the system keeps them.
if [ ! -f "$deps/.ready" ]; then
  rm -rf "$deps" "$top/gtest"
  cmake -S /usr/src/googletest -B "$top/gtest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_GMOCK=OFF \
    >/dev/null
  cmake --build "$top/gtest" -j"$jobs"
  cmake --install "$top/gtest" >/dev/null
  touch "$deps/.ready"
fi

# Flags, toolchain and folder: the linux32 preset.
cmake --preset linux32 ${KORVEL_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$jobs"

if [ "$run_tests" = 1 ]; then
  # Left out: tests where a 64-bit shell starts korvelctl, which the kernel here cannot run
  # without qemu (the test programs start their own children under qemu-i386).
  skipped='^(bash_completion_korvelctl|exit_status_table|documented_models|WatchSignalTest\.(SigtermEndsTheWatchWithSuccessAndWholeLines|AClosedReaderEndsTheWatch)|Watches/RetryPauseSignalTest\.SigtermEndsItAtOnce/(OneUnit|WholeRack)|ProfileStreamsTest\.SaveAndFromTakeDashForTheStandardStreams)( .*)?$'
  # The system tests start outside programs (Python, Ansible) that would run korvelctl natively.
  ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 300 -E "$skipped" -LE system \
    ${KORVEL_CTEST_ARGS:-}
fi
echo "linux32.sh: done in ${SECONDS} s"
