#!/usr/bin/env bash
# Man pages and documents that list the models list them as korvelctl knows them (the one table
# in device/korvel_contract.h), as "rimo, selk, tarn or ulvo".
#   documented_models_test.sh KORVELCTL FILE...
set -uo pipefail
korvelctl=$1
shift
mapfile -t models < <("$korvelctl" __complete models)
if [[ ${#models[@]} -lt 2 ]]; then
    echo "korvelctl __complete models gave ${#models[@]} models"
    exit 1
fi
last=$((${#models[@]} - 1))
listed=$(printf '%s, ' "${models[@]:0:last}")
listed="${listed%, } or ${models[last]}"

failures=0
for file in "$@"; do
    if ! grep -qF "$listed" "$file"; then
        echo "FAIL: $file does not list the models as \"$listed\""
        failures=$((failures + 1))
    fi
done
[ $failures -eq 0 ] && echo "$# files list the models as \"$listed\""
exit $((failures > 0))
