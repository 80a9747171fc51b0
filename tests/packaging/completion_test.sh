#!/usr/bin/env bash
# Tab completion of korvelctl command lines, through bash-completion as an interactive shell
# would run it. korvelctl is the one on PATH.
#   completion_test.sh [COMPLETION_SCRIPT]   without one, bash-completion's loader finds it
set -uo pipefail
source /usr/share/bash-completion/bash_completion
if [ $# -gt 0 ]; then
    source "$1"
else
    _completion_loader korvelctl
fi
# Only real completion can set options on the reply; nospace is not what is tested here.
compopt() { :; }
completer=$(complete -p korvelctl 2>/dev/null | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
[ -n "$completer" ] || { echo "no completion for korvelctl is loaded"; exit 1; }

# Splits LINE into words as readline does: at blanks, and '=' and ':' as words of their own.
split_words() {
    local line=$1 word="" i c
    words=()
    for ((i = 0; i < ${#line}; i++)); do
        c=${line:i:1}
        if [[ $c == \\ ]]; then
            word+=${line:i:2} && ((i++))
        elif [[ $c == " " ]]; then
            [[ -n $word ]] && words+=("$word")
            word=""
        elif [[ $c == [=:] ]]; then
            [[ -n $word ]] && words+=("$word")
            words+=("$c") && word=""
        else
            word+=$c
        fi
    done
    words+=("$word")
    [[ -z $word && ${words[-2]:-} == [=:] ]] && unset 'words[-1]'
    return 0
}

failures=0
# LINE (completed at its end)  EXPECTED (the replies, sorted, joined by '|')
check() {
    local line=$1 expected=$2 words
    split_words "$line"
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#words[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    "$completer" korvelctl "${words[-1]}" "${words[-2]:-}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd '|')
    if [[ $got != "$expected" ]]; then
        echo "FAIL: '$line' completes to '$got', expected '$expected'"
        failures=$((failures + 1))
    fi
}

check "korvelctl apply -m selk Inp" "Input="
check "korvelctl apply --model=tarn --all Ch1V" "Ch1VerticalFlip="
check "korvelctl apply -m selk AudioChannel=7" '7/8ch'
check "korvelctl apply -m rimo AudioInputMode=AES" 'AES/EBU\ Digital'
check "korvelctl apply -m rimo SdSetupLevelOrPeakCorrection=" '0IRE|7.5IRE|OFF|ON'
check "korvelctl apply -m selk OperationModeAspect=Downconvert/Letter\\ Box\\ 16:" '9'
check "korvelctl apply -m rimo HorizontalPosition=" ''
check "korvelctl apply Inp" ''
check "korvelctl read -m s" 'selk'
check "korvelctl read -m rimo -p " '1|2|3'
check "korvelctl watch -m tarn --until " 'both|lost|ref|video'
# An option's value is not the command: --library's file is stepped over.
check "korvelctl --library lib.so apply -m selk Inp" "Input="
check "korvelctl g" 'get-id'
check "korvelctl apply --ver" '--verify'
check "korvelctl fields -m tarn --choices Ch" "$(korvelctl fields -m tarn --names |
    grep '^Ch' | sort | paste -sd '|')"

[ $failures -eq 0 ] && echo "every completion as expected"
exit $((failures > 0))
