# bash completion for korvelctl. Commands, options, models, presets, field names and value texts
# come from the installed korvelctl itself (--help, __complete, fields --names / --choices), so
# they always match it.
# shellcheck disable=SC2207  # compgen's words, split on IFS as bash-completion scripts do

# Words one a line, those starting with $2, quoted for the command line.
_korvelctl_quoted_matches()
{
    local word
    while IFS= read -r word; do
        [[ -n $word && $word == "$2"* ]] && printf '%q\n' "$word"
    done <<<"$1"
}

_korvelctl()
{
    local cur prev words cword
    _init_completion -n =: || return

    # Options that take a value: their values are neither the command nor the model.
    local value_options
    value_options=" $("$1" __complete value-options 2>/dev/null | tr '\n' ' ') "
    local command="" model="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            -m | --model) model=${words[i + 1]} && ((i++)) ;;
            --model=*) model=${words[i]#--model=} ;;
            -*) [[ $value_options == *" ${words[i]} "* ]] && ((i++)) ;;
            *) [[ -z $command ]] && command=${words[i]} ;;
        esac
    done

    case $prev in
        -m | --model)
            COMPREPLY=($(compgen -W "$("$1" __complete models 2>/dev/null)" -- "$cur"))
            return
            ;;
        -s | --save | -f | --from)
            _filedir json
            return
            ;;
        -p | --preset)
            COMPREPLY=($(compgen -W "$("$1" __complete presets 2>/dev/null)" -- "$cur"))
            return
            ;;
        --until)
            COMPREPLY=($(compgen -W "$("$1" __complete until 2>/dev/null)" -- "$cur"))
            return
            ;;
        --prometheus-file)
            _filedir prom
            return
            ;;
        -i | --interval | --timeout | --count)
            return
            ;;
        -t | --target)
            [[ -n $model ]] && COMPREPLY=($(compgen -W \
                "$("$1" get-id -m "$model" 2>/dev/null)" -- "$cur"))
            return
            ;;
        --choices)
            [[ -n $model ]] && COMPREPLY=($(compgen -W \
                "$("$1" fields -m "$model" --names 2>/dev/null)" -- "$cur"))
            return
            ;;
    esac

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--help --help-all --version' -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$("$1" --help 2>/dev/null |
                sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')" -- "$cur"))
        fi
        return
    fi

    if [[ $cur == -* ]]; then
        # Only the option rows ("  -m, --model MODEL", "      --json"): the texts beside them,
        # wrapped further in, name other options too.
        COMPREPLY=($(compgen -W "$("$1" "$command" --help 2>/dev/null |
            sed -n 's/^  \(-[a-zA-Z], \|    \)\{0,1\}\(--[a-z][a-z-]*\).*/\2/p')" -- "$cur"))
        return
    fi

    [[ $command == apply && -n $model ]] || return
    local IFS=$'\n'
    if [[ $cur == *=* ]]; then
        # Bash splits the word at '=' (and ':'), so only the value part is replaced.
        local field=${cur%%=*} typed=${cur#*=}
        COMPREPLY=($(_korvelctl_quoted_matches \
            "$("$1" fields -m "$model" --choices "$field" 2>/dev/null)" "${typed//\\/}"))
        __ltrim_colon_completions "$typed"
    else
        COMPREPLY=($(compgen -S = -W "$("$1" fields -m "$model" --names 2>/dev/null)" \
            -- "$cur"))
        compopt -o nospace
    fi
} &&
    complete -F _korvelctl korvelctl

# ex: filetype=sh
