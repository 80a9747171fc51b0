#!/usr/bin/env bash
# Fails when a tracked C or C++ source differs from what clang-format makes of it (.clang-format);
# `clang-format -i FILE` fixes one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "format_check: $(git ls-files '*.c' '*.cpp' '*.h' | wc -l) files as formatted"
