#!/usr/bin/env bash
# Fails on a project include that runs the wrong way between the layers of docs/
# architecture.md, or that does not name its layer. Usage: tools/check-layers.sh [ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# The core's floors, lowest first; a folder includes its own floor's folders only where
# an edge below allows it, and any folder of a lower floor.
floors=(
    "platform"
    "base"
    "text identity channels"
    "registration history"
    "protocol"
    "recovery grid wait radio"
    "app"
)
same_floor_edges=" identity>text channels>text history>registration radio>grid "

declare -A floor_of
for i in "${!floors[@]}"; do
    for layer in ${floors[$i]}; do
        floor_of[$layer]=$i
    done
done

# What each part of src/ may include besides itself.
declare -A parts_allowed=(
    [core]="core"
    [decoder]="core decoder"
    [cli]="core cli decoder"
    [gui]="core gui"
    [emulator]="core emulator"
)

failures=0
fail() {
    echo "$1: $2" >&2
    failures=$((failures + 1))
}

allowed_in_core() {
    local from=$1 to=$2
    [[ $from == "$to" ]] && return 0
    [[ -z ${floor_of[$to]+x} ]] && return 1
    ((${floor_of[$to]} < ${floor_of[$from]})) && return 0
    [[ $same_floor_edges == *" $from>$to "* ]]
}

while IFS= read -r -d '' file; do
    part=${file#src/}
    part=${part%%/*}
    layer=
    if [[ $part == core ]]; then
        layer=${file#src/core/}
        layer=${layer%%/*}
        [[ -z ${floor_of[$layer]+x} ]] && fail "$file" "core/$layer is not a layer of the core"
    fi
    while IFS= read -r included; do
        if [[ $included != */* ]]; then
            [[ -f $(dirname "$file")/$included ]] ||
                fail "$file" "\"$included\" is neither in its folder nor named by its layer"
            continue
        fi
        target_part=${included%%/*}
        if [[ -z ${parts_allowed[$target_part]+x} || ! -f src/$included ]]; then
            fail "$file" "\"$included\" does not name a file by its layer from src/"
            continue
        fi
        [[ " ${parts_allowed[$part]} " == *" $target_part "* ]] ||
            fail "$file" "$part must not include $included"
        if [[ $part == core && $target_part == core ]]; then
            target_layer=${included#core/}
            target_layer=${target_layer%%/*}
            allowed_in_core "$layer" "$target_layer" ||
                fail "$file" "core/$layer must not include $included (it runs upward)"
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

# Tests, benchmarks, fuzz targets and tools name what they include the same way; their own
# helpers from the project root ("tests/support/FakeClock.h"). Qt's generated .moc files are
# the build's, not the project's.
while IFS= read -r -d '' file; do
    while IFS= read -r included; do
        case $included in
            *.moc) ;;
            core/* | gui/* | cli/* | emulator/* | decoder/*)
                [[ -f src/$included ]] || fail "$file" "\"$included\" is no file of src/" ;;
            tests/*)
                [[ -f $included ]] || fail "$file" "\"$included\" is no file of tests/" ;;
            */*) fail "$file" "\"$included\" does not name its layer" ;;
            *)
                [[ -f $(dirname "$file")/$included ]] ||
                    fail "$file" "\"$included\" is neither in its folder nor named by its layer" ;;
        esac
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find tests bench fuzz tools resources -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

if ((failures > 0)); then
    echo "check-layers: $failures include(s) against docs/architecture.md" >&2
    exit 1
fi
echo "check-layers: every include names its layer, and the core's run downward"
