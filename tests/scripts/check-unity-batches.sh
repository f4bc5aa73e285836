#!/usr/bin/env bash
# The unity build's batches name their sources relative to themselves (cmake/UnityBatches.cmake),
# so the compiler cache serves a fresh clone in another folder: no batch names a source by
# absolute path, every source it names is there, and the game's library is batched so.
# Usage: check-unity-batches.sh <build folder>
set -uo pipefail
build=$1
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

shopt -s nullglob
batches=("$build"/*/CMakeFiles/*.dir/Batches/*.cxx "$build"/*/*/CMakeFiles/*.dir/Batches/*.cxx)
[[ -e "$build/Glowmarsh/CMakeFiles/glowmarsh_core.dir/Batches/batch_0.cxx" ]] ||
    fail "the game's library has no batch of ours"
for batch in "${batches[@]}"; do
    while IFS= read -r line; do
        [[ "$line" =~ ^#include\ \"(.*)\"$ ]] || continue
        source=${BASH_REMATCH[1]}
        if [[ "$source" == /* ]]; then
            fail "$batch names $source by absolute path"
        elif [[ ! -f "$(dirname "$batch")/$source" ]]; then
            fail "$batch names $source, which is not there"
        fi
    done <"$batch"
done
echo "${#batches[@]} batches checked, $failures failures"
((failures == 0))
