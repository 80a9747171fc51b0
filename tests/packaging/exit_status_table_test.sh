#!/usr/bin/env bash
# The documentation's table of exit statuses says what korvelctl --help says (made from the one
# table in base/exit_code.h), status by status, word for word; code spans count as text. Each
# row korvel-sim --help prints is one of those rows, word for word.
#   exit_status_table_test.sh KORVELCTL DOCUMENT KORVEL_SIM
set -uo pipefail
korvelctl=$1
document=$2
korvel_sim=$3

# --help: "  N   meaning" under "Exit status:", a longer meaning continued on indented lines.
help_rows() {
    "$1" --help | awk '
        /^Exit status:$/ { table = 1; next }
        table && /^  [0-9]/ { if (row) print row; code = $1; sub(/^  [0-9]+ +/, ""); row = code "|" $0; next }
        table && /^      / { sub(/^ +/, ""); row = row " " $0; next }
        table { exit }
        END { if (row) print row }'
}
from_help=$(help_rows "$korvelctl")
# The document: the rows of the table headed "| status | meaning |".
from_document=$(awk -F' *[|] *' '
    /^[|] status [|] meaning [|]$/ { table = 1; next }
    table && /^[|]-/ { next }
    table && /^[|]/ { print $2 "|" $3; next }
    table { exit }' "$document" | tr -d '`')

if [[ -z $from_help || -z $from_document ]]; then
    echo "no exit-status table found (--help: ${#from_help} bytes, $document: ${#from_document} bytes)"
    exit 1
fi
if ! diff <(echo "$from_help") <(echo "$from_document"); then
    echo "FAIL: $document's exit statuses (>) differ from korvelctl --help's (<)"
    exit 1
fi
echo "$(echo "$from_help" | wc -l) exit statuses, as --help gives them"

from_sim=$(help_rows "$korvel_sim")
if [[ -z $from_sim ]]; then
    echo "FAIL: korvel-sim --help has no exit-status table"
    exit 1
fi
# Rows only korvel-sim has: a status or a meaning of its own.
own=$(comm -23 <(echo "$from_sim" | sort) <(echo "$from_help" | sort))
if [[ -n $own ]]; then
    printf 'FAIL: korvel-sim --help has exit statuses korvelctl --help does not:\n%s\n' "$own"
    exit 1
fi
echo "korvel-sim: $(echo "$from_sim" | cut -d'|' -f1 | paste -sd' ') of them, word for word"
