#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its own
# and runs every test there; the first finding fails the test that made it.
set -euo pipefail
cd "$(dirname "$0")/.."
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export KORVEL_BUILD_DIR=${KORVEL_SANITIZE_BUILD_DIR:-build-qsan}
export KORVEL_PRESET=asan
# The tests that drive outside programs (a browser, Prometheus, Ansible) run once, in the plain build.
export KORVEL_CTEST_ARGS=${KORVEL_CTEST_ARGS:--LE system}
exec scripts/test.sh
