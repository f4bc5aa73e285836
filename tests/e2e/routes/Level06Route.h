#pragma once
#include "e2e/KeyScript.h"
#include "e2e/routes/RouteSteps.h"

// The sixth demo level, the jump cavern, as an input script for frames of
// Level06Route::kFrameMs: the hero waits at the road's broken edge for the raft, steps
// on and rides it across the gap, walks off onto the far road and onto the first
// teleporter pad, whose curtain glides it over the chasm onto the second, and walks on
// to the balloon.
namespace Level06Route {

constexpr int kFrameMs = 80;

// Up to the road's broken edge; the raft swings along the gap once in 12 s and comes
// closest to the edge some 9.5 s after the level starts: step well onto it.
inline void StepOntoTheRaft(KeyScript& script)
{
    script.Hold("W", 12).Wait(26).Hold("W", 9);
}

// The level won: the ride over the gap (80 frames), Forward off the raft onto the
// first pad (40), the glide over the chasm (30), and Forward on into the balloon.
inline KeyScript Script()
{
    KeyScript script;
    RouteSteps::IntoPlay(script);
    StepOntoTheRaft(script);
    script.Wait(80).Hold("W", 40).Wait(30).Hold("W", 40);
    RouteSteps::ContinueFromTheWinScreen(script, kFrameMs);
    return script;
}

}  // namespace Level06Route
