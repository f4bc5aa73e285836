#pragma once
#include "e2e/KeyScript.h"
#include "e2e/routes/RouteSteps.h"

// The third demo level, the sunken steps, as an input script for frames of
// Level03Route::kFrameMs: Forward along the road, over the plank, up the ramp, down the
// decline and into the open cave as far as the button's row (z 172); a quarter turn
// right to face the button standing on the cave's west side and Forward up against it;
// Jump frees the caged Wumpet; then a turn back past the road's line towards the far
// funnel, and Forward out of the cave to the balloon.
namespace Level03Route {

constexpr int kFrameMs = 100;

// From the start into the cave, up to the button, and Jump on it; a picture at each
// step (as the route was first played, to look at), the hero standing.
inline void ToTheButton(KeyScript& script)
{
    script.Hold("W", 219).Shot();
    script.Hold("D", 9).Wait(3).Shot();
    script.Hold("W", 12).Wait(10).Shot();  // its prompt up
    script.Hold("J", 2).Wait(15).Shot();   // the cage's Wumpet freed
}

// The level won: from the button out through the far funnel into the balloon, a
// picture every second on the way.
inline KeyScript Script()
{
    KeyScript script;
    RouteSteps::IntoPlay(script);
    ToTheButton(script);
    script.Hold("A", 10).Wait(3).Shot();
    for (int step = 0; step < 8; ++step)
        script.Hold("W", 9).Shot("W");
    script.Hold("W", 20).Wait(5).Shot();
    RouteSteps::ContinueFromTheWinScreen(script, kFrameMs);
    return script;
}

}  // namespace Level03Route
