#!/usr/bin/env bash
# Checks that each subsystem folder of the engine library includes only from itself and the
# folders below it. From the bottom: frame, collections, design, then manager and authoring
# side by side (neither includes the other), then library, where every component is made.
# A folder the check does not know fails too, so that a new one is placed in the order.
# Usage: check_include_layers.sh ENGINE_DIR
set -euo pipefail
engine=${1:?usage: check_include_layers.sh ENGINE_DIR}

declare -A reaches=(
    [frame]="frame"
    [collections]="frame collections"
    [design]="frame collections design"
    [manager]="frame collections design manager"
    [authoring]="frame collections design authoring"
    [library]="frame collections design manager authoring library"
)
layers="frame collections design manager authoring library"

[[ -d $engine ]] || {
    echo "include layers: $engine is not a folder" >&2
    exit 2
}

faults=0
for dir in "$engine"/*/; do
    folder=$(basename "$dir")
    if [[ -z ${reaches[$folder]+known} ]]; then
        echo "include layers: $engine/$folder is no known layer ($layers): add it to $0" >&2
        faults=$((faults + 1))
        continue
    fi
    # Every include naming an engine folder, quoted or bracketed, with or without "../".
    while IFS=: read -r file line text; do
        target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\.\/)*([A-Za-z_]+)\/.*/\2/' <<<"$text")
        [[ -n ${reaches[$target]+known} ]] || continue
        reach=${reaches[$folder]}
        if [[ " $reach " != *" $target "* ]]; then
            echo "$file:$line: $folder includes from $target, outside its reach ($reach): $text" >&2
            faults=$((faults + 1))
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\./)*[A-Za-z_]+/' \
        --include='*.h' --include='*.cpp' "$dir" || true)
done

if ((faults > 0)); then
    echo "include layers: $faults fault(s); move the code to the folder that owns it" >&2
    exit 1
fi
echo "include layers: every folder of $engine reaches only down"
