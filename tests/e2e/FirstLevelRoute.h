#pragma once
#include <vector>

#include "e2e/KeyScript.h"

// The first demo level's road as an input script for frames of FirstLevelRoute::kFrameMs
// (the cage's minute is 600 of them): the hero walks up to the cage's push button
// standing in the road at z 35, Jump pushes it, and the hero goes round it and on along
// the road into the exit box at z 87.5.
namespace FirstLevelRoute {

constexpr int kFrameMs = 100;

// The pictures the route leaves on the way, by what they show.
struct Shots {
    int atTheButton = 0;     // against the button, its prompt up
    int pushed = 0;          // a little after Jump: the cage open, its Wumpet counted
    std::vector<int> along;  // round the button and on towards the exit
};

// Taps of Jump through the objectives screen, until the level has let go of the
// controls.
inline void IntoPlay(KeyScript& script)
{
    script.Wait(10).Hold("J", 2);
    for (int tap = 0; tap < 3; ++tap)
        script.Wait(18).Hold("J", 2);
    script.Wait(4);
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

// Past the win screen: taps of Jump from some 8 s after the level end, once its cursor
// (10 s after the screen) may have come.
inline void ContinueFromTheWinScreen(KeyScript& script)
{
    script.Wait(8000 / kFrameMs);
    for (int tap = 0; tap < 8; ++tap)
        script.Hold("J", 2).Wait(8);
}

}  // namespace FirstLevelRoute
