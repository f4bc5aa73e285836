#pragma once
#include <span>

#include "e2e/KeyScript.h"
#include "e2e/routes/RouteSteps.h"

// The fifth demo level, the obstacle gallery, as an input script for frames of
// Level05Route::kFrameMs from the game's first frame: along the road past the fire path,
// the spike post, the hammer, the hovering rock and spikes and the fire jet, each passed
// while it leaves the road clear; across the rock-stomp path while its rocks are hauled
// up; over the break at the slope's foot and up the slope, stepping from lane to lane
// out of the way of the rolling rocks; and onto the level end.
//
// The hero's air drag and his fall are per frame by design, so the jump over the break
// reaches as far as a player's does only on frames as short as a player's: the route
// is played on 50 frames a second and its steps are written in milliseconds.
//
// Under a replay the game draws its random numbers from one fixed seed, so the slope
// drops its rocks into the same lanes on every run; the steps up the slope were read
// from those drops.
namespace Level05Route {

constexpr int kFrameMs = 20;
constexpr int Frames(int ms) { return ms / kFrameMs; }

// Runs of keys counted in milliseconds.
using RouteSteps::Run;

inline void Play(KeyScript& script, std::span<const Run> runs)
{
    RouteSteps::Play(script, runs, Frames);
}

// Along the road to the rock-stomp path's edge, where the view swings to the side and
// the hero stands still for two seconds; each wait lines the next crossing up with the
// obstacles' cycles, which run on the game's clock.
constexpr Run kToTheStompPath[] = {
    {2400, "W", 4000},   // over the fire path while its burners are out, short of the spike post
    {30900, "W", 1800},  // past the spike post, to the hammer's edge
    {300, "W", 2800},    // under the hammer and the hovering rock between their swings
    {6100, "W", 2300},   // under the hovering spikes, onto the fire jet's piece
    {800, "W", 900},     // past the fire jet between its shots, onto the stomp path's edge
};

// Across the stomp path, setting off as its first rock goes up so that each rock in
// turn is up as the hero passes under it, to a stand short of the break.
constexpr Run kOverTheStompPath[] = {
    {5200, "W", 3600},
};

// Standing short of the break until a drop has rolled through it, a short run-up and a
// jump over it; then up the slope with Forward held, turned aside (Left or Right for
// 0.4 s, 40 degrees) and back to move between the three places the rocks' lanes leave
// free: the edge at x -2.46, the middle and the edge at x 2.46 (a drop leaves one or
// two of them free). Each move starts once a drop has rolled past and is done before
// the next one comes; the hero walks onto the level end along its edge. Read against
// the drops' paths, the climb holds started up to 0.3 s earlier or later.
constexpr Run kUpTheSlope[] = {
    {5040, "W", 200}, {0, "W J", 40}, {0, "W", 1460},
    {0, "W D", 400}, {0, "W", 260}, {0, "W A", 400},  // to the edge at x -2.46
    {0, "W", 40}, {0, "W A", 400}, {0, "W", 60}, {0, "W D", 400},  // to the middle
    {0, "W", 700}, {0, "W D", 400}, {0, "W", 260}, {0, "W A", 400},  // to the edge at x -2.46
    {0, "W", 500}, {0, "W A", 400}, {0, "W", 60}, {0, "W D", 400},  // to the middle
    {0, "W", 700}, {0, "W D", 400}, {0, "W", 260}, {0, "W A", 400},  // to the edge at x -2.46
    {0, "W", 2060}, {0, "W A", 400}, {0, "W", 60}, {0, "W D", 400},  // to the middle
    {0, "W", 720}, {0, "W D", 400}, {0, "W", 260}, {0, "W A", 400},  // to the edge at x -2.46
    {0, "W", 1700}, {0, "W A", 400}, {0, "W", 740}, {0, "W D", 400},  // across to the edge at x 2.46
    {0, "W", 1460},  // onto the level end, some 3 units past its threshold into the exit
};

inline KeyScript Script()
{
    KeyScript script;
    RouteSteps::IntoPlay(script, kFrameMs);
    Play(script, kToTheStompPath);
    Play(script, kOverTheStompPath);
    Play(script, kUpTheSlope);
    RouteSteps::ContinueFromTheWinScreen(script, kFrameMs);
    return script;
}

}  // namespace Level05Route
