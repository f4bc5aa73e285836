#pragma once
#include "e2e/KeyScript.h"
#include "e2e/routes/RouteSteps.h"

// The second demo level's road as an input script for frames of Level02Route::kFrameMs:
// along +z into the curve at z 100, whose far wall stops the hero; a turn left of some
// 88 degrees (100 degrees a second) towards +x; then along +x through the straight, the
// T (its closed side), the straight and the crossroads, where the corner posts steer
// the hero past, into the level end's exit zone at x 59.4. The level asks for no
// Wumpet.
namespace Level02Route {

constexpr int kFrameMs = 80;

// Forward from the start into the curve's far wall, Jump tapped twice in the first
// steps in case the objectives screen or the fly-over was slow to take the first taps
// (a hop on the straight changes nothing), and the turn left at the bend.
inline void UpToTheBend(KeyScript& script)
{
    script.Hold("W", 15).Hold("W J", 2).Hold("W", 18).Hold("W J", 2).Hold("W", 163);
    script.Hold("A", 11).Wait(1);
}

// The level won: the level end takes the hero some 100 frames along +x.
inline KeyScript Script()
{
    KeyScript script;
    RouteSteps::IntoPlay(script);
    UpToTheBend(script);
    script.Hold("W", 110);
    RouteSteps::ContinueFromTheWinScreen(script, kFrameMs);
    return script;
}

}  // namespace Level02Route
