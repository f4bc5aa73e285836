#pragma once
#include <vector>

#include "e2e/KeyScript.h"
#include "e2e/routes/RouteSteps.h"

// The first demo level's road as an input script for frames of Level01Route::kFrameMs
// (the cage's minute is 600 of them): the hero walks up to the cage's push button
// standing in the road at z 35, Jump pushes it, and the hero goes round it and on along
// the road into the exit box at z 87.5. Its parts serve the level's own walks; Script
// is the whole route, from the game's first frame to the level won.
namespace Level01Route {

constexpr int kFrameMs = 100;

// The pictures the route leaves on the way, by what they show.
struct Shots {
    int atTheButton = 0;     // against the button, its prompt up
    int pushed = 0;          // a little after Jump: the cage open, its Wumpet counted
    std::vector<int> along;  // round the button and on towards the exit
};

// Taps of Jump through the objectives screen and the fly-over.
inline void IntoPlay(KeyScript& script)
{
    RouteSteps::IntoPlay(script);
}

// Forward up against the button (some 35 units at 8.1 a second: held well past that),
// its prompt a second later; Jump; a short turn left, Forward past the button's side,
// the same turn back right, and Forward along the road, `alongShots` pictures two
// seconds apart.
inline Shots ToTheButtonAndOn(KeyScript& script, int alongShots)
{
    Shots shots;
    script.Hold("W", 60).Wait(15);
    shots.atTheButton = script.Shot();
    script.Hold("J", 2).Wait(15);
    shots.pushed = script.Shot();
    script.Hold("A", 3).Hold("W", 12).Hold("D", 3);
    for (int shot = 0; shot < alongShots; ++shot) {
        script.Hold("W", 19);
        shots.along.push_back(script.Shot("W"));
    }
    return shots;
}

// Past the win screen.
inline void ContinueFromTheWinScreen(KeyScript& script)
{
    RouteSteps::ContinueFromTheWinScreen(script, kFrameMs);
}

// The level won: through the objectives screen and the fly-over, the cage's Wumpet
// freed on the way to the exit, and on past the win screen.
inline KeyScript Script()
{
    KeyScript script;
    IntoPlay(script);
    ToTheButtonAndOn(script, 6);
    ContinueFromTheWinScreen(script);
    return script;
}

}  // namespace Level01Route
