# Bash completion of vorpal: subcommands, each subcommand's options and the views of list,
# read from the program's own help, so that they follow the program.
_vorpal() {
    local program=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]} sub="" positional=0 i
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
        -*) ;;
        *)
            if [[ -z $sub ]]; then
                sub=${COMP_WORDS[i]}
            else
                ((positional++))
            fi
            ;;
        esac
    done
    if [[ -z $sub ]]; then
        local subs
        subs=$("$program" --help 2>/dev/null |
            awk '/^Subcommands:/ { on = 1; next } on && /^  [a-z]/ { print $1 }')
        mapfile -t COMPREPLY < <(compgen -W "$subs --help --version --verbose" -- "$cur")
        return
    fi
    if [[ $cur == -* ]]; then
        local options
        options=$("$program" "$sub" --help 2>/dev/null | grep -oE -- '--[a-z][a-z-]*' | sort -u)
        mapfile -t COMPREPLY < <(compgen -W "$options --help" -- "$cur")
        return
    fi
    if [[ $sub == list && $positional -eq 0 ]]; then
        local views
        views=$("$program" list --help 2>/dev/null | grep -m1 -oE '[a-z]+(\|[a-z]+)+' | tr '|' ' ')
        mapfile -t COMPREPLY < <(compgen -W "$views" -- "$cur")
        return
    fi
    if [[ $sub == commands && $positional -eq 0 ]]; then
        local names
        names=$("$program" commands 2>/dev/null | awk '{ print $1 }')
        mapfile -t COMPREPLY < <(compgen -W "$names" -- "$cur")
        return
    fi
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}
complete -o filenames -o bashdefault -F _vorpal vorpal
