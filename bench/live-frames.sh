#!/usr/bin/env bash
# Starts programs that draw in a window, each alone on two pinned cores in a private X
# server with Mesa's software rasteriser, and prints for each its first frame (seconds
# from launch to the first buffer swap), frames per second once it runs, and peak
# resident memory: the game on each demo level (from every installation folder given,
# so a build before a change and one after it are measured in one run, taking turns run
# by run), a bare SDL2 + OpenGL program beside it, and Neverball when it is installed.
# Each figure is the median of three runs.
#   bench/live-frames.sh [LABEL=]INSTALL_DIR ...      e.g. before=/tmp/old after=build/install
# Environment: CORES (default 0,1), LEVELS (default "Level01 Level02" and the largest demo
# level, the Level*.map of most bytes in the first installation's Data/Levels), RUNS (3),
# SECONDS_COUNTED (5). A game run presses J to leave the objectives screen and then
# stands; the levels' fly-over cameras are left out so the counted frames are play.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cores=${CORES:-0,1}
runs=${RUNS:-3}
counted=${SECONDS_COUNTED:-5}
(($# > 0)) || { echo "usage: $0 [LABEL=]INSTALL_DIR ..." >&2; exit 2; }
first_install=${1#*=}
largest=$(ls -S "$first_install"/Data/Levels/Level*.map 2>/dev/null | head -n 1 || true)
largest=$(basename "${largest:-Level03.map}" .map)
levels=${LEVELS:-$(printf '%s\n' Level01 Level02 "$largest" | awk '!seen[$0]++' | tr '\n' ' ')}

work=$(mktemp -d)
display_file=$work/display
xvfb_pid=
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -shared -fPIC -o "$work/swaptimer.so" "$here/live/SwapTimer.c" -ldl
cc -O2 -o "$work/barewindow" "$here/live/BareWindow.c" $(pkg-config --cflags --libs sdl2) -lGL

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s "$display_file" ]] && break
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$display_file")"
export LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export GLOWMARSH_SWAP_INTERVAL=0 vblank_mode=0
# The game runs one copy at a time per runtime folder: a game started by anything else on
# the machine (a test, a player) would otherwise end every run of the script at once.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

# One timed run: "<first frame> <fps> <peak KiB>", or "- - -" when the program ended
# before its count did. Runs in the current folder.
timed_run() {
    local warm=$1
    shift
    rm -f "$work/figures"
    SWAP_TIMER_START=$(date +%s.%N) SWAP_TIMER_WARM=$warm SWAP_TIMER_SECONDS=$counted \
        SWAP_TIMER_OUT="$work/figures" LD_PRELOAD="$work/swaptimer.so" \
        timeout 120 taskset -c "$cores" "$@" >"$work/log" 2>&1 || true
    if [[ -s "$work/figures" ]]; then cat "$work/figures"; else echo "- - -"; fi
}

# The median of each of the three columns over the runs.
medians() {
    python3 -c '
import sys, statistics
rows = [l.split() for l in sys.stdin if l.strip()]
out = []
for column in range(3):
    values = [float(r[column]) for r in rows if r[column] != "-"]
    out.append(statistics.median(values) if values else None)
first, fps, peak = out
fmt = lambda v, f: "-" if v is None else f % v
print(fmt(first, "%.3f"), fmt(fps, "%.1f"), fmt(peak and peak / 1024, "%.0f"))
'
}

printf '%-28s %12s %8s %14s\n' "program" "first frame" "fps" "peak RSS MB"
row() { printf '%-28s %12s %8s %14s\n' "$1" $2; }

bare=$(for _ in $(seq "$runs"); do timed_run 60 "$work/barewindow"; done | medians)
row "bare SDL2+GL" "$(echo $bare | awk '{print $1 "s", $2, $3}')"

# One game run on a level from an installation folder.
game_run() {
    local install=$1 level=$2
    rm -rf "$work/game"
    cp -r "$install" "$work/game"
    rm -f "$work/game"/Data/Levels/*_FlyOver.cam
    (cd "$work/game" && bash "$here/../scripts/hand-over-level.sh" "$level.map" >/dev/null &&
        printf '30-40 J\n' >"$work/keys" &&
        GLOWMARSH_INPUT_SCRIPT="$work/keys" timed_run 240 ./Glowmarsh)
}

# The installations take turns run by run, so that a change in the machine's load
# falls on all of them alike.
labels=()
installs=()
for spec in "$@"; do
    label=${spec%%=*}
    [[ "$label" == "$spec" ]] && label=$(basename "$(dirname "${spec#*=}")")
    labels+=("$label")
    installs+=("$(cd "${spec#*=}" && pwd)")
done
for level in $levels; do
    for _ in $(seq "$runs"); do
        for index in "${!installs[@]}"; do
            game_run "${installs[$index]}" "$level" >>"$work/runs-$index"
        done
    done
    for index in "${!installs[@]}"; do
        result=$(medians <"$work/runs-$index")
        rm -f "$work/runs-$index"
        row "${labels[$index]} $level" "$(echo $result | awk '{print $1 "s", $2, $3}')"
    done
done

neverball=$(command -v neverball || ls /usr/games/neverball 2>/dev/null || true)
if [[ -n "$neverball" ]]; then
    mkdir -p "$work/home/.neverball"
    printf 'fullscreen 0\nwidth 800\nheight 600\nvsync 0\naniso 0\naudio_buff 2048\n' \
        >"$work/home/.neverball/neverballrc"
    result=$(for _ in $(seq "$runs"); do HOME="$work/home" timed_run 120 "$neverball"; done | medians)
    row "Neverball (title)" "$(echo $result | awk '{print $1 "s", $2, $3}')"
else
    echo "Neverball: not installed (apt-get install neverball to add it to the comparison)"
fi
