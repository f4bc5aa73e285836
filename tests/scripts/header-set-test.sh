#!/usr/bin/env bash
# The header set check (cmake/HeaderSets.cmake) refuses an upward include in a header that
# no unit of its own layer reads, and a header that lacks a standard include. For each
# case, a copy of the header with the include planted (or taken out) is compiled by the
# command the build gives that header's unit of its own, with the copy's folder put first:
# the unit must fail on it, and the untouched copy must compile, so that the change alone
# is what fails. Each unit must also include its header and nothing else, and read no
# precompiled header.
# Usage: header-set-test.sh <build folder>
set -uo pipefail
build=$1
source_root="$(cd "$(dirname "$0")/../.." && pwd)"
commands="$build/compile_commands.json"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# the library ; the header, as an include spells it ; the upward include to plant
cases=(
    "glowmarsh_core;Glowmarsh/core/HeroState.h;Glowmarsh/objects/piece/LevelPiece.h"
    "glowmarsh_core;Glowmarsh/core/LevelHero.h;Glowmarsh/level/LevelHeader.h"
    "glowmarsh_core;Glowmarsh/core/SessionHero.h;Glowmarsh/flow/SessionContext.h"
    "glowmarsh_level;Glowmarsh/level/RecordTime.h;Glowmarsh/objects/piece/LevelPiece.h"
)
# the library ; the header ; a standard include it needs, taken out: none of its other
# includes brings that header in, whether the standard library is read as modules or not
missing=(
    "glowmarsh_level;Glowmarsh/level/LevelBuilderRegistry.h;map"
    "glowmarsh_core;Glowmarsh/core/GameObjectManager.h;deque"
    "launcher_core;Launcher/LevelCatalogue.h;map"
)

# The compile command of <library>'s unit for <header>, as the build runs it (the compiler
# cache left out), or nothing.
unit_command() {
    local unit="${1}_verify_interface_header_sets/$2.cxx"
    grep -F "\"command\": " "$commands" | grep -F -- "$unit\"" | head -n 1 |
        sed -e 's/^ *"command": "//' -e 's/",\{0,1\}$//' -e 's/\\"/"/g' -e 's/\\\\/\\/g'
}

# Compiles <command> for syntax only, with <folder> searched first; prints what the
# compiler said.
compile_with_first() {
    local command=$1 folder=$2
    (cd "$build" && bash -c "${command/ / -I$folder } -fsyntax-only" 2>&1)
}

index=0
# Sets `command` to <library>'s unit for <header> and `copy` to a fresh folder holding a
# copy of the header that compiles alone; false (the failure told) otherwise.
prepare_copy() {
    local library=$1 header=$2
    command=$(unit_command "$library" "$header")
    if [[ -z "$command" ]]; then
        fail "$header has no unit of its own in $library's header set"
        return 1
    fi
    local unit=${command##* }
    [[ "$(grep -c '#include' "$unit")" == 1 ]] || fail "$header's unit $unit includes more than its header"
    [[ "$command" != *cmake_pch* && "$command" != *" -include"* ]] ||
        fail "$header's unit reads a precompiled header: $command"

    copy="$work/$index"
    index=$((index + 1))
    mkdir -p "$copy/$(dirname "$header")"
    cp "$source_root/$header" "$copy/$header"
    local output
    output=$(compile_with_first "$command" "$copy") || { fail "$header alone does not compile: $output"; return 1; }
}

for entry in "${cases[@]}"; do
    IFS=';' read -r library header planted <<<"$entry"
    prepare_copy "$library" "$header" || continue

    sed -i "s|^#pragma once$|&\n#include \"$planted\"|" "$copy/$header"
    grep -qF "#include \"$planted\"" "$copy/$header" || { fail "could not plant into $header"; continue; }
    if output=$(compile_with_first "$command" "$copy"); then
        fail "$header including $planted compiles alone with $library's folders"
    elif [[ "$output" != *"'$planted' file not found"* && "$output" != *"$planted: No such file"* ]]; then
        fail "$header including $planted fails, but not for want of that header: $output"
    fi
done

for entry in "${missing[@]}"; do
    IFS=';' read -r library header taken <<<"$entry"
    prepare_copy "$library" "$header" || continue
    grep -qxF "#include <$taken>" "$copy/$header" || { fail "$header does not include <$taken>"; continue; }
    sed -i "/^#include <$taken>$/d" "$copy/$header"
    if output=$(compile_with_first "$command" "$copy"); then
        fail "$header without <$taken> compiles alone with $library's folders"
    elif [[ "$output" != *"error:"* || "$output" == *"file not found"* ]]; then
        fail "$header without <$taken> fails, but not for want of what <$taken> declares: $output"
    fi
done

total=$((${#cases[@]} + ${#missing[@]}))
if ((failures > 0)); then
    echo "$failures case(s) failed"
    exit 1
fi
echo "$total passed, 0 failed"
