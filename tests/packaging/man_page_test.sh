#!/usr/bin/env bash
# A man page renders with no warning from groff at all (-ww), has the sections a reader looks
# for, and none of the argument parser's own marks.  man_page_test.sh PAGE
set -euo pipefail
page=$1
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    printf '%s renders with warnings:\n%s\n' "$page" "$warnings"
    exit 1
fi
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | col -b)
for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" ENVIRONMENT EXAMPLES "SEE ALSO"; do
    grep -qx "$section" <<<"$text" || { echo "$page has no $section section"; exit 1; }
done
for variable in KORVEL_SIM_BENCH XDG_STATE_HOME; do
    grep -q "$variable" <<<"$text" || { echo "$page does not mention $variable"; exit 1; }
done
# Values are named for what they hold and exclusions said in words, never as the parser would.
if leaks=$(grep -nE '\b(TEXT|INT|UINT|REQUIRED|Excludes|Needs)\b|-h,--help' <<<"$text"); then
    printf '%s shows the parser'"'"'s marks:\n%s\n' "$page" "$leaks"
    exit 1
fi
