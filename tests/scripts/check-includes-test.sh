#!/usr/bin/env bash
# Points the include check at small fake trees, each with one planted include, and sees
# it refuse the include naming the rule that was broken, or let an allowed one through.
set -uo pipefail
check="$(dirname "$0")/../../scripts/check-includes.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# file that includes ; what it includes ; the rule the check must name (empty: allowed)
cases=(
    "Glowmarsh/core/Planted.cpp;Glowmarsh/objects/LevelClassTable.h;core and level stand below the objects"
    "Glowmarsh/level/Planted.h;Glowmarsh/objects/paths/PathTile.h;core and level stand below the objects"
    "Glowmarsh/objects/player/Planted.h;Glowmarsh/flow/SessionContext.h;the objects stand below the game flow and the shell"
    "Glowmarsh/objects/Planted.cpp;Glowmarsh/shell/AppShell.h;the objects stand below the game flow and the shell"
    "Glowmarsh/flow/Planted.cpp;Glowmarsh/objects/player/Hero.h;the game flow includes of the objects only what it builds itself"
    "Glowmarsh/flow/Planted.cpp;Glowmarsh/objects/scripting/AmbientSound.h;"
    "Glowmarsh/objects/Planted.cpp;Glowmarsh/core/SessionHero.h;"
    "Glowmarsh/level/Planted.cpp;Glowmarsh/core/GameClassRegistry.h;"
)

for entry in "${cases[@]}"; do
    IFS=';' read -r file included rule <<<"$entry"
    tree="$work/tree"
    rm -rf "$tree"
    mkdir -p "$tree/$(dirname "$file")"
    printf '#include <cstdint>\n#include "%s"\n' "$included" >"$tree/$file"
    output=$(bash "$check" "$tree" 2>&1)
    status=$?
    if [[ -z "$rule" ]]; then
        ((status == 0)) || fail "$file including $included is refused: $output"
    elif ((status == 0)); then
        fail "$file including $included passes the check"
    elif [[ "$output" != *"$file includes \"$included\": $rule"* ]]; then
        fail "$file including $included is refused without naming \"$rule\": $output"
    fi
done

if ((failures > 0)); then
    echo "$failures case(s) failed"
    exit 1
fi
echo "${#cases[@]} passed, 0 failed"
