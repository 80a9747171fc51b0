#!/usr/bin/env bash
# A man page renders with no warning from groff at all (-ww), has the sections a reader looks
# for, one EXIT STATUS section in its usual place, help2man's date style, and never hyphenates a
# name (a metric, a variable, an option, a program) across lines, and none of the argument
# parser's own marks.  man_page_test.sh PAGE
set -euo pipefail
page=$1
render() {  # WIDTH [ROFF-OPTION]
    LC_ALL=C.UTF-8 MANWIDTH=$1 MANROFFOPT=${2:-} man -l "$page" 2>/dev/null | col -b
}
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    printf '%s renders with warnings:\n%s\n' "$page" "$warnings"
    exit 1
fi
text=$(render 80)
for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" ENVIRONMENT EXAMPLES "SEE ALSO"; do
    grep -qx "$section" <<<"$text" || { echo "$page has no $section section"; exit 1; }
done
for variable in KORVEL_SIM_BENCH XDG_STATE_HOME; do
    grep -q "$variable" <<<"$text" || { echo "$page does not mention $variable"; exit 1; }
done

# The exit statuses once: one section, no "Exit status:" paragraph from --help elsewhere; after
# the options and commands, before the environment, files, examples and references.
if [ "$(grep -cx "EXIT STATUS" <<<"$text")" != 1 ] || grep -qE "Exit +status:" <<<"$text"; then
    echo "$page shows its exit statuses more than once:"
    grep -nE "EXIT STATUS|Exit +status:" <<<"$text"
    exit 1
fi
headings=$(grep -E '^[A-Z][A-Z ]*[A-Z]$' <<<"$text")
place() { grep -nx "$1" <<<"$headings" | cut -d: -f1 || true; }
exit_place=$(place "EXIT STATUS")
for before in OPTIONS COMMANDS; do
    at=$(place "$before")
    if [ -n "$at" ] && [ "$at" -gt "$exit_place" ]; then
        printf '%s has EXIT STATUS before %s:\n%s\n' "$page" "$before" "$headings"
        exit 1
    fi
done
for after in ENVIRONMENT FILES EXAMPLES "SEE ALSO"; do
    at=$(place "$after")
    if [ -n "$at" ] && [ "$at" -lt "$exit_place" ]; then
        printf '%s has EXIT STATUS after %s:\n%s\n' "$page" "$after" "$headings"
        exit 1
    fi
done

# The footer's date as help2man writes it, "December 2026", on every page.
if ! grep -qE '^\.TH [^ ]+ "?1"? "[A-Z][a-z]+ [0-9]{4}" ' "$page"; then
    echo "$page's date is not in help2man's style (Month YYYY): $(grep '^\.TH' "$page")"
    exit 1
fi

# Names (korvel_*, other names with _, --options, CamelCase) come out whole at 60, 80 and 100
# columns: the names of the page without line breaks or hyphenation are the names as shown.
names='[A-Za-z0-9]*([Kk]orvel|KORVEL)[A-Za-z0-9_.:/-]*|[A-Za-z0-9]+(_[A-Za-z0-9]+)+|--[a-z][a-z0-9-]*'
names+='|[A-Za-z0-9]*[a-z][A-Z][A-Za-z0-9]*'
whole=$(render 1000 -rHY=0 | grep -oE "$names" | sort)
for width in 60 80 100; do
    shown=$(render "$width")
    if ! broken=$(diff <(echo "$whole") <(grep -oE "$names" <<<"$shown" | sort)); then
        printf '%s at width %s breaks names (< whole, > as shown):\n%s\n' "$page" "$width" "$broken"
        exit 1
    fi
    # A hyphenation mark right after punctuation: a \% inside a word, "(\%Name" for "\%(Name".
    if grep -nE '[^[:alnum:][:space:]]‐$' <<<"$shown"; then
        echo "$page at width $width hyphenates after punctuation (above)"
        exit 1
    fi
done
# Values are named for what they hold and exclusions said in words, never as the parser would.
if leaks=$(grep -nE '\b(TEXT|INT|UINT|REQUIRED|Excludes|Needs)\b|-h,--help' <<<"$text"); then
    printf '%s shows the parser'"'"'s marks:\n%s\n' "$page" "$leaks"
    exit 1
fi
