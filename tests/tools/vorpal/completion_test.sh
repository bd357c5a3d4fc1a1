#!/usr/bin/env bash
# The bash completion script completes subcommands, options and the views of list from the
# program's own help.  Usage: completion_test.sh VORPAL COMPLETION_SCRIPT
set -uo pipefail
program=$1
# shellcheck source=/dev/null
source "$2"
failed=0

completes() {
    local want=$1
    shift
    COMP_WORDS=("$program" "$@")
    COMP_CWORD=$(($# ))
    COMPREPLY=()
    _vorpal
    if [[ " ${COMPREPLY[*]} " != *" $want "* ]]; then
        echo "completing '$*' gave '${COMPREPLY[*]}', without '$want'" >&2
        failed=1
    fi
}

completes list li
completes query q
completes --version --ver
completes --json list --js
completes --members query --mem
completes pins list p
completes constraints list con
completes set commands s
exit $failed
