#pragma once
#include <span>

#include "e2e/KeyScript.h"

// The moves every demo route starts and ends with, the same on every level.
namespace RouteSteps {

// Taps of Jump through the objectives screen and any fly-over (Jump skips one two
// seconds after it has started), until the level has let go of the controls, for
// frames of `frameMs`.
inline void IntoPlay(KeyScript& script, int frameMs = 100)
{
    script.Wait(1000 / frameMs).Hold("J", 200 / frameMs);
    for (int tap = 0; tap < 3; ++tap)
        script.Wait(1800 / frameMs).Hold("J", 200 / frameMs);
    script.Wait(400 / frameMs);
}

// A run of keys: `wait` after the previous run's end, then `keys` held for `hold`, both
// in the route's own unit (frames, or milliseconds for a route written in times).
struct Run {
    int wait;
    const char* keys;
    int hold;
};

// The runs in order, each count turned into frames by `frames` (the identity for a
// route written in frames).
template <typename ToFrames>
void Play(KeyScript& script, std::span<const Run> runs, ToFrames frames)
{
    for (const Run& run : runs)
        script.Wait(frames(run.wait)).Hold(run.keys, frames(run.hold));
}

// Past the win screen, for frames of `frameMs`: taps of Jump from some 8 s after the
// level end for another 8 s, by when its cursor (10 s after the screen) has come, and
// the first tap after it ends the game in victory.
inline void ContinueFromTheWinScreen(KeyScript& script, int frameMs)
{
    script.Wait(8000 / frameMs);
    const int taps = 8000 / (10 * frameMs) + 1;
    for (int tap = 0; tap < taps; ++tap)
        script.Hold("J", 2).Wait(8);
}

}  // namespace RouteSteps
