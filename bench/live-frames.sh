#!/usr/bin/env bash
# Starts programs that draw in a window, each alone on two pinned cores in a private X
# server with Mesa's software rasteriser, and prints for each its first frame (seconds
# from launch to the first buffer swap), frames per second once it runs, peak resident
# memory, the main thread's processor time per frame (the thread that swaps; Mesa's
# rasteriser threads fill the pixels) and, when apitrace is installed, the GL calls, draws,
# texture binds and the binds that change the bound texture of a frame (the median frame
# of a traced run): the game on each demo level (from every
# installation folder given, so a build before a change and one after it are measured in
# one run), a bare SDL2 + OpenGL program beside it, and Neverball when it is installed
# (scripts/install-packages.sh bench brings both). Each timed figure is the median of
# the runs, taken in rounds that start every program once.
#   bench/live-frames.sh [LABEL=]INSTALL_DIR ...      e.g. before=/tmp/old after=build/install
# The own memory column is a row's peak above the bare program's, the goal's measure.
# Environment: CORES (default 0,1), LEVELS (default "Level01 Level02" and the largest demo
# level, the Level*.map of most bytes in the first installation's Data/Levels; "all":
# every LevelNN.map there), RUNS (3),
# SECONDS_COUNTED (5), CALLS_BY_NAME (set: the traced frame's calls by name follow each
# row), TRACED (no: no traced runs, the calls column stays empty). A game run presses J
# to leave the objectives screen and again to skip a level's fly-over, then stands, so
# the counted frames are play.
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
if [[ "$levels" == all ]]; then
    levels=$(cd "$first_install/Data/Levels" && ls Level[0-9]*.map | sed 's/\.map$//' | tr '\n' ' ')
fi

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

# One timed run: "<first frame> <fps> <peak KiB> <main-thread ms a frame>", or "- - - -"
# when the program ended before its count did. Runs in the current folder.
timed_run() {
    local warm=$1
    shift
    rm -f "$work/figures"
    SWAP_TIMER_START=$(date +%s.%N) SWAP_TIMER_WARM=$warm SWAP_TIMER_SECONDS=$counted \
        SWAP_TIMER_OUT="$work/figures" LD_PRELOAD="$work/swaptimer.so" \
        timeout 120 taskset -c "$cores" "$@" >"$work/log" 2>&1 || true
    if [[ -s "$work/figures" ]]; then cat "$work/figures"; else echo "- - - -"; fi
}

# The GL calls, draws, texture binds and texture changes of the median frame after the
# warm ones, from one run under apitrace (the run is slower, the calls the same); "- - - -"
# without apitrace or a trace.
traced_calls() {
    local warm=$1
    shift
    [[ "${TRACED:-yes}" != no ]] && command -v apitrace >/dev/null || { echo "- - - -"; return; }
    rm -f "$work/run.trace"
    SWAP_TIMER_WARM=$((warm + 30)) SWAP_TIMER_SECONDS=0 SWAP_TIMER_OUT=/dev/null \
        LD_PRELOAD="$work/swaptimer.so" timeout 300 taskset -c "$cores" \
        apitrace trace -o "$work/run.trace" "$@" >"$work/log" 2>&1 || true
    [[ -s "$work/run.trace" ]] || { echo "- - - -"; return; }
    apitrace dump --color=never --arg-names=no "$work/run.trace" 2>/dev/null |
        python3 "$here/live/FrameCalls.py" --warm "$warm" ${CALLS_BY_NAME:+--by-call} >"$work/calls"
    head -n 1 "$work/calls"
}

# The median of each of the four columns over the runs.
medians() {
    python3 -c '
import sys, statistics
rows = [l.split() for l in sys.stdin if l.strip()]
out = []
for column in range(4):
    values = [float(r[column]) for r in rows if r[column] != "-"]
    out.append(statistics.median(values) if values else None)
first, fps, peak, main = out
fmt = lambda v, f: "-" if v is None else f % v
print(fmt(first, "%.3f"), fmt(fps, "%.1f"), fmt(peak and peak / 1024, "%.0f"), fmt(main, "%.2f"))
'
}

printf '%-28s %12s %8s %12s %8s %14s %9s %6s %6s %8s\n' "program" "first frame" "fps" "peak RSS MB" "own MB" \
    "main ms/frame" "GL calls" "draws" "binds" "changes"
# A row: the label, the medians, the memory above the bare program's, the traced
# frame's calls (and their names when asked).
row() {
    printf '%-28s %12s %8s %12s %8s %14s %9s %6s %6s %8s\n' "$1" $(echo $2 | awk '{print $1 "s", $2, $3}') "$3" \
        $(echo $2 | awk '{print $4}') $4
    [[ -z "${CALLS_BY_NAME:-}" || ! -s "$work/calls" ]] || tail -n +2 "$work/calls" | head -n 25
    rm -f "$work/calls"
}

# The programs of the table, one line each: "<row label>|<warm swaps>|<how to start it>".
# Every round starts each program once, so a machine whose load changes during the
# script weighs on every row alike, and each row takes the median of its rounds.
programs=$work/programs
echo "bare SDL2+GL|60|bare" >"$programs"
for spec in "$@"; do
    label=${spec%%=*}
    install=${spec#*=}
    [[ "$label" == "$spec" ]] && label=$(basename "$(dirname "$install")")
    install=$(cd "$install" && pwd)
    for level in $levels; do
        echo "$label $level|480|game $install $level" >>"$programs"
    done
done
neverball=$(command -v neverball || ls /usr/games/neverball 2>/dev/null || true)
if [[ -n "$neverball" ]]; then
    mkdir -p "$work/home/.neverball"
    printf 'fullscreen 0\nwidth 800\nheight 600\nvsync 0\naniso 0\naudio_buff 2048\n' \
        >"$work/home/.neverball/neverballrc"
    echo "Neverball (title)|120|neverball" >>"$programs"
fi

# Starts one program of the list through the given runner (timed_run or traced_calls).
start() {
    local runner=$1 warm=$2 kind=$3
    shift 3
    case "$kind" in
    bare) "$runner" "$warm" "$work/barewindow" ;;
    neverball) HOME="$work/home" "$runner" "$warm" "$neverball" ;;
    game)
        # A fresh copy of the installation for each run, on the level asked for.
        local install=$1 level=$2
        rm -rf "$work/game"
        cp -r "$install" "$work/game"
        # Frames of 10 ms of game time, so that the keys fall where they should however fast
        # the frames come: Jump leaves the objectives screen, and again skips the level's
        # fly-over once it has run its two seconds (elsewhere the hero jumps once, and has
        # landed before the frames are counted). Without its camera file the level would
        # show an error box over every frame counted instead.
        (cd "$work/game" && bash "$here/../scripts/hand-over-level.sh" "$level.map" >/dev/null &&
            printf '30-40 J\n330-340 J\n' >"$work/keys" &&
            GLOWMARSH_FRAME_MS=10 GLOWMARSH_INPUT_SCRIPT="$work/keys" "$runner" "$warm" ./Glowmarsh)
        ;;
    esac
}

mkdir "$work/rounds"
for round in $(seq "$runs"); do
    index=0
    while IFS='|' read -r label warm how; do
        index=$((index + 1))
        start timed_run "$warm" $how >>"$work/rounds/$index" </dev/null
    done <"$programs"
done
index=0
bare_peak=
while IFS='|' read -r label warm how; do
    index=$((index + 1))
    figures=$(medians <"$work/rounds/$index")
    peak=$(echo $figures | awk '{print $3}')
    [[ -n "$bare_peak" ]] || bare_peak=$peak  # the first row is the bare program's
    own=$(awk -v peak="$peak" -v bare="$bare_peak" \
        'BEGIN { if (peak == "-" || bare == "-") print "-"; else printf "%.0f\n", peak - bare }')
    row "$label" "$figures" "$own" "$(start traced_calls "$warm" $how </dev/null)"
done <"$programs"
[[ -n "$neverball" ]] || echo "Neverball: not installed (scripts/install-packages.sh bench adds it to the comparison)"
