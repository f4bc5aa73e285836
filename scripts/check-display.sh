#!/usr/bin/env bash
# Succeeds where the game can show its window: a desktop session (DISPLAY or
# WAYLAND_DISPLAY), or a video driver named in SDL_VIDEODRIVER. Elsewhere (a shell over
# the network, a console without a desktop) it says so on stderr and fails, as the game
# itself would.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
    echo "play.sh: no display to show the game on (is DISPLAY set? a network shell has none); run it from a desktop session" >&2
    exit 1
fi
