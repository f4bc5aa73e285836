#pragma once
#include "e2e/KeyScript.h"

// The moves every demo route starts and ends with, the same on every level.
namespace RouteSteps {

// Taps of Jump through the objectives screen and any fly-over (Jump skips one two
// seconds after it has started), until the level has let go of the controls.
inline void IntoPlay(KeyScript& script)
{
    script.Wait(10).Hold("J", 2);
    for (int tap = 0; tap < 3; ++tap)
        script.Wait(18).Hold("J", 2);
    script.Wait(4);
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
