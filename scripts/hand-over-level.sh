#!/usr/bin/env bash
# Writes the launcher's hand-over request for one level into Data/Profiles/temp.tmp of
# the current folder (an installation folder), as the launcher does before it starts
# the game: the file name in a 64-byte field, the carried points, then the bronze,
# silver, gold and green thresholds, little-endian. `./play.sh --game` uses it to start
# the game on the demo's first level without the launcher.
#   scripts/hand-over-level.sh LEVEL.map [POINTS BRONZE SILVER GOLD GREEN]
set -euo pipefail
level=${1:?usage: hand-over-level.sh LEVEL.map [POINTS BRONZE SILVER GOLD GREEN]}
shift
values=("$@")
[[ $# -eq 0 ]] && values=(0 1000 2000 3000 4000)
((${#level} < 64)) || { echo "hand-over-level.sh: $level is longer than 63 characters" >&2; exit 2; }
((${#values[@]} == 5)) || { echo "hand-over-level.sh: give all five numbers or none" >&2; exit 2; }

int32le() {
    local v=$1
    printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) $(((v >> 24) & 255))
}
mkdir -p Data/Profiles
{
    printf '%s' "$level"
    head -c $((64 - ${#level})) /dev/zero
    for value in "${values[@]}"; do
        printf "$(int32le "$value")"
    done
} > Data/Profiles/temp.tmp
