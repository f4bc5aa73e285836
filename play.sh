#!/usr/bin/env bash
# Installs what is missing, builds the Release build in build/ and starts the launcher
# in its installation folder on the bundled demo content. The build lays the demo
# content out there; the player's settings and profiles in it are kept.
#   ./play.sh          the launcher: players, missions, levels
#   ./play.sh --game   the game straight away, on the demo's first level
#   ./play.sh --game Level02   the same on another demo level (the whole cavern road)
#   ./play.sh --game Level03   the road that changes height (plank, ramp, decline, cave)
#   ./play.sh --game Level04   the mini-games: the sequence machine and its help kiosk
#   ./play.sh --game Level05   the obstacle gallery (burners, spikes, hammer, rock, fire jet)
#   ./play.sh --game Level06   the jump cavern (moving raft, sinking disc, bobbing slab, teleporters)
#   ./play.sh --game Level07   the games cavern (the crossbow and its bats, the pairing wall)
set -euo pipefail
cd "$(dirname "$0")"

program=Launcher
level=Level01
if [[ "${1:-}" == "--game" ]]; then
    program=Glowmarsh
    shift
    if [[ "${1:-}" =~ ^Level[0-9]+$ ]]; then
        level=$1
        shift
    fi
fi

bash scripts/install-packages.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLOWMARSH_TESTS=OFF -DGLOWMARSH_BENCH=OFF >/dev/null
cmake --build build --parallel "$(nproc)"

# Without a display neither program would have anywhere to show itself.
bash scripts/check-display.sh

cd build/install
if [[ "$program" == Glowmarsh ]]; then
    # The game without the launcher: the request the launcher would write, for the
    # demo level asked for.
    bash ../../scripts/hand-over-level.sh "$level.map"
fi
exec "./$program" "$@"
