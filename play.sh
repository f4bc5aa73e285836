#!/usr/bin/env bash
# Installs what is missing, builds the Release build in build/ and starts the game
# in its installation folder on the bundled demo content. The build lays the demo
# content out there; the player's settings and profiles in it are kept.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-packages.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLOWMARSH_TESTS=OFF -DGLOWMARSH_BENCH=OFF >/dev/null
cmake --build build --parallel "$(nproc)"

# Without a display the game would have nowhere to show itself.
bash scripts/check-display.sh

cd build/install

# Until the launcher exists, play.sh hands the game the demo's first level itself,
# as the launcher will: an 84-byte Data/Profiles/temp.tmp (file name in a 64-byte
# field, carried points, then the bronze, silver, gold and green thresholds).
int32le() {
    local v=$1
    printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) $(((v >> 24) & 255))
}
level="Level01.map"
mkdir -p Data/Profiles
{
    printf '%s' "$level"
    head -c $((64 - ${#level})) /dev/zero
    printf "$(int32le 0)$(int32le 1000)$(int32le 2000)$(int32le 3000)$(int32le 4000)"
} > Data/Profiles/temp.tmp

exec ./Glowmarsh "$@"
