#pragma once
#include <span>

#include "e2e/KeyScript.h"
#include "e2e/routes/RouteSteps.h"

// The fourth demo level's winning route ("The Bat Machine", Level04) as an input script
// for frames of Level04Route::kFrameMs, from the game's first frame: through the
// objectives screen, up the road into the sequence machine, the brick machine, the move
// puzzle and the hammer puzzle, each won on the player's keys, and on into the exit.
//
// Under a replay the game draws its random numbers from one fixed seed, so every board
// the route meets is the same on every run: the brick machine's layers and the kinds it
// hands the trolley, the move puzzle's shuffle, the hammer puzzle's tones. The presses
// below were read once from those boards, the way a player who watches them would play:
// - the sequence machine: each icon's control on the frame the icon stands in the
//   perfect window about the circle, nothing while the doom icon passes;
// - the brick machine: the held brick turned (Cam) to match a column topped by its kind,
//   the trolley steered over that column (Left, Right, Forward, Backward) and the brick
//   let go (Jump), until the board is empty;
// - the move puzzle: the picture rebuilt bottom row first, each piece pulled out of its
//   column and pushed back onto the column it belongs to;
// - the hammer puzzle: the buttons walked to and pressed (Jump) in the order the show
//   played them, each row of hammers crossed only when the swing leaves it clear, three
//   times over.
// A key held over several frames is taken once per gate by the games.
//
// The level is played as the launcher starts it in the demo mission; no points carried
// in matter, as the route takes no opt-out.
namespace Level04Route {

// The brick machine's bricks fall a step per frame: longer frames would let the board's
// timed drops outrun the player. At 25 frames a second the board is emptied in some
// 220 s of its 360, and the whole level takes some 15300 frames.
constexpr int kFrameMs = 40;
constexpr int Frames(int ms) { return ms / kFrameMs; }

// Runs of keys counted in frames.
using RouteSteps::Run;

inline void Play(KeyScript& script, std::span<const Run> runs)
{
    RouteSteps::Play(script, runs, [](int frames) { return frames; });
}

// The sequence machine (Level04.seq): 41 perfect presses lift the bat to the top in
// some 70 s of its two minutes.
constexpr Run kSequenceGame[] = {  // frames 632 to 2374
    {437, "W", 1}, {51, "S", 1}, {51, "D", 1}, {51, "A", 1}, {77, "W", 1}, {51, "S", 1}, {51, "D", 1},
    {51, "A", 1}, {77, "I", 1}, {51, "J", 1}, {103, "W", 1}, {25, "W", 1}, {51, "S", 1}, {25, "S", 1},
    {51, "D", 1}, {25, "D", 1}, {51, "A", 1}, {25, "A", 1}, {51, "I", 1}, {25, "I", 1}, {51, "J", 1},
    {25, "J", 1}, {77, "W", 1}, {25, "S", 1}, {25, "D", 1}, {25, "A", 1}, {51, "W", 1}, {25, "S", 1},
    {25, "D", 1}, {25, "A", 1}, {51, "I", 1}, {25, "J", 1}, {51, "I", 1}, {25, "J", 1}, {103, "W", 1},
    {25, "S", 1}, {25, "A", 1}, {25, "D", 1}, {25, "D", 1}, {25, "A", 1}, {25, "W", 1},
};

// The brick machine's two layers and the bricks its timed drops add.
constexpr Run kBrickBoard[] = {  // frames 2769 to 8140
    {288, "I", 31}, {0, "A", 14}, {0, "W", 24}, {0, "J", 1}, {101, "A", 7}, {0, "J", 1}, {101, "D", 9},
    {0, "J", 6}, {101, "I", 31}, {0, "A", 30}, {0, "S", 18}, {0, "J", 6}, {101, "I", 31}, {0, "D", 24},
    {0, "J", 6}, {101, "A", 7}, {0, "J", 1}, {101, "I", 7}, {0, "W", 14}, {0, "J", 1}, {101, "W", 15},
    {0, "J", 1}, {107, "I", 7}, {0, "S", 24}, {0, "J", 6}, {107, "A", 7}, {0, "W", 8}, {0, "J", 1},
    {101, "I", 19}, {0, "A", 14}, {0, "J", 1}, {101, "D", 17}, {0, "S", 8}, {0, "J", 6}, {101, "I", 7},
    {0, "A", 14}, {0, "J", 1}, {107, "A", 15}, {0, "W", 8}, {0, "J", 1}, {107, "S", 1}, {0, "J", 6},
    {107, "I", 7}, {0, "D", 16}, {0, "W", 14}, {0, "J", 1}, {107, "I", 7}, {0, "D", 8}, {0, "J", 6},
    {101, "A", 7}, {0, "S", 2}, {0, "J", 6}, {107, "I", 19}, {0, "A", 14}, {0, "J", 1}, {101, "I", 31},
    {0, "D", 16}, {0, "W", 22}, {0, "J", 1}, {101, "I", 19}, {0, "S", 16}, {0, "J", 6}, {107, "A", 15},
    {0, "W", 8}, {0, "J", 1}, {107, "I", 19}, {0, "W", 14}, {0, "J", 1}, {101, "I", 31}, {0, "D", 16},
    {0, "S", 16}, {0, "J", 6}, {107, "I", 31}, {0, "W", 14}, {0, "J", 1}, {107, "W", 7}, {0, "J", 1},
    {107, "I", 19}, {0, "A", 22}, {0, "S", 10}, {0, "J", 6}, {107, "I", 19}, {0, "W", 22}, {0, "J", 1},
    {107, "I", 19}, {0, "D", 16}, {0, "W", 14}, {0, "J", 1}, {107, "A", 15}, {0, "J", 1}, {107, "I", 7},
    {0, "D", 8}, {0, "S", 8}, {0, "J", 6}, {101, "I", 31}, {0, "A", 22}, {0, "J", 1}, {101, "I", 19},
    {0, "D", 16}, {0, "J", 6}, {107, "I", 31}, {0, "S", 16}, {0, "J", 6}, {107, "A", 15}, {0, "W", 24},
    {0, "J", 1}, {101, "D", 17}, {0, "S", 24}, {0, "J", 6}, {107, "I", 7}, {0, "A", 30}, {0, "W", 16},
    {0, "J", 1}, {107, "W", 7}, {0, "J", 1}, {107, "I", 7}, {0, "D", 24}, {0, "S", 24}, {0, "J", 6},
};

// The move puzzle's picture, from its shuffle.
constexpr Run kMovePuzzle[] = {  // frames 8996 to 12722
    {549, "W", 19}, {0, "D", 18}, {0, "J", 6}, {0, "D", 24}, {0, "J", 6}, {0, "W", 18}, {0, "D", 18}, {0, "J", 6},
    {0, "D", 30}, {0, "J", 6}, {0, "W", 12}, {0, "D", 18}, {0, "J", 12}, {0, "W", 6}, {0, "D", 18}, {0, "J", 6},
    {0, "D", 6}, {0, "J", 6}, {0, "D", 18}, {0, "J", 6}, {0, "D", 12}, {0, "J", 6}, {0, "W", 30}, {0, "D", 6},
    {0, "J", 6}, {0, "D", 18}, {0, "J", 6}, {0, "W", 30}, {0, "D", 30}, {0, "J", 6}, {0, "D", 6}, {0, "J", 6},
    {0, "W", 24}, {0, "D", 30}, {0, "J", 6}, {0, "D", 18}, {0, "J", 6}, {0, "W", 18}, {0, "D", 30}, {0, "J", 6},
    {0, "D", 18}, {0, "J", 6}, {0, "W", 12}, {0, "D", 30}, {0, "J", 6}, {0, "D", 18}, {0, "J", 6}, {0, "W", 6},
    {0, "D", 30}, {0, "J", 6}, {0, "D", 18}, {0, "J", 6}, {0, "D", 30}, {0, "J", 6}, {0, "D", 18}, {0, "J", 6},
    {0, "W", 12}, {0, "J", 6}, {0, "D", 30}, {0, "J", 6}, {0, "W", 30}, {0, "D", 18}, {0, "J", 6}, {0, "D", 30},
    {0, "J", 6}, {0, "W", 24}, {0, "D", 18}, {0, "J", 6}, {0, "D", 30}, {0, "J", 6}, {0, "W", 18}, {0, "D", 18},
    {0, "J", 6}, {0, "D", 30}, {0, "J", 6}, {0, "W", 12}, {0, "D", 18}, {0, "J", 6}, {0, "D", 30}, {0, "J", 6},
    {0, "W", 6}, {0, "D", 18}, {0, "J", 6}, {0, "D", 30}, {0, "J", 6}, {0, "W", 30}, {0, "D", 24}, {0, "J", 6},
    {0, "D", 18}, {0, "J", 6}, {0, "W", 30}, {0, "D", 30}, {0, "J", 12}, {0, "W", 24}, {0, "D", 30}, {0, "J", 6},
    {0, "D", 18}, {0, "J", 6}, {0, "W", 18}, {0, "D", 30}, {0, "J", 6}, {0, "D", 18}, {0, "J", 6}, {0, "W", 12},
    {0, "D", 30}, {0, "J", 6}, {0, "D", 18}, {0, "J", 6}, {0, "W", 6}, {0, "D", 30}, {0, "J", 6}, {0, "D", 18},
    {0, "J", 6}, {0, "W", 24}, {0, "D", 18}, {0, "J", 6}, {0, "D", 30}, {0, "J", 6}, {0, "W", 30}, {0, "J", 6},
    {0, "D", 18}, {0, "J", 6}, {0, "W", 24}, {0, "J", 6}, {0, "D", 24}, {0, "J", 6}, {0, "W", 18}, {0, "J", 6},
    {0, "D", 30}, {0, "J", 6}, {0, "W", 12}, {0, "J", 6}, {0, "D", 30}, {0, "J", 6}, {0, "W", 24}, {0, "D", 18},
    {0, "J", 12}, {0, "W", 24}, {0, "D", 18}, {0, "J", 6}, {0, "D", 30}, {0, "J", 6}, {0, "W", 18}, {0, "D", 18},
    {0, "J", 6}, {0, "D", 30}, {0, "J", 6}, {0, "W", 12}, {0, "D", 18}, {0, "J", 12}, {0, "W", 30}, {0, "D", 24},
    {0, "J", 6}, {0, "D", 18}, {0, "J", 6}, {0, "W", 30}, {0, "D", 30}, {0, "J", 12}, {0, "W", 24}, {0, "D", 30},
    {0, "J", 12}, {0, "W", 18}, {0, "D", 30}, {0, "J", 6}, {0, "D", 18}, {0, "J", 6}, {0, "W", 12}, {0, "D", 30},
    {0, "J", 6}, {0, "D", 18}, {0, "J", 6}, {0, "W", 24}, {0, "J", 6}, {0, "D", 30}, {0, "J", 6}, {0, "W", 24},
    {0, "J", 6}, {0, "D", 18}, {0, "J", 6}, {0, "W", 18}, {0, "J", 6}, {0, "D", 24}, {0, "J", 6}, {0, "W", 30},
    {0, "D", 6}, {0, "J", 12}, {0, "W", 24}, {0, "D", 6}, {0, "J", 6}, {0, "D", 30}, {0, "J", 6}, {0, "W", 18},
    {0, "D", 6}, {0, "J", 6}, {0, "D", 30}, {0, "J", 6}, {0, "W", 24}, {0, "D", 24}, {0, "J", 6}, {0, "D", 6},
    {0, "J", 6}, {0, "W", 24}, {0, "D", 30}, {0, "J", 12}, {0, "W", 18}, {0, "D", 30}, {0, "J", 12}, {0, "W", 24},
    {0, "D", 24}, {0, "J", 6}, {0, "D", 30}, {0, "J", 6}, {0, "W", 30}, {0, "J", 6}, {0, "D", 6}, {0, "J", 6},
    {0, "W", 24}, {0, "J", 6}, {0, "D", 6}, {0, "J", 6}, {0, "W", 24}, {0, "D", 18}, {0, "J", 12}, {0, "W", 24},
    {0, "D", 18}, {0, "J", 6}, {0, "D", 24}, {0, "J", 6}, {0, "W", 30}, {0, "D", 12}, {0, "J", 6}, {0, "D", 18},
    {0, "J", 6}, {0, "W", 24}, {0, "D", 24}, {0, "J", 6}, {0, "D", 30}, {0, "J", 6}, {0, "W", 30}, {0, "D", 6},
    {0, "J", 6}, {0, "D", 24}, {0, "J", 6},
};

// The hammer puzzle's three stages, from the hero set on its entry.
constexpr Run kHammerPuzzle[] = {  // frames 13125 to 14987
    {303, "D", 1}, {96, "W", 27}, {14, "J", 12}, {0, "A", 26}, {17, "A", 9}, {17, "J", 9}, {324, "D", 1},
    {17, "D", 9}, {17, "J", 9}, {0, "A", 26}, {17, "A", 9}, {17, "J", 9}, {53, "W", 27}, {14, "J", 12},
    {576, "D", 1}, {17, "D", 9}, {80, "S", 27}, {14, "J", 12}, {0, "A", 26}, {17, "A", 9}, {20, "W", 32},
    {14, "J", 12}, {0, "D", 26}, {17, "D", 9}, {17, "S", 35}, {14, "J", 12}, {0, "A", 26}, {17, "A", 9},
    {17, "J", 9},
};

// Taps of Jump through the objectives screen, until the level has let go of the
// controls.
inline void IntoPlay(KeyScript& script)
{
    script.Wait(Frames(800)).Hold("J", Frames(160));
    for (int tap = 0; tap < 3; ++tap)
        script.Wait(Frames(1440)).Hold("J", Frames(160));
    script.Wait(Frames(320));
}

// Past the level's win screen: taps of Jump from some 8 s after the hero reached the
// exit, once the screen's cursor (10 s after it) may have come, until the game ends the
// session.
inline void ContinueFromTheWinScreen(KeyScript& script)
{
    script.Wait(Frames(8000));
    for (int tap = 0; tap < 20; ++tap)
        script.Hold("J", 2).Wait(Frames(1000) - 2);
}

inline KeyScript Script()
{
    KeyScript script;
    IntoPlay(script);
    // Up the road into the zone before the sequence machine, which takes the hero over.
    script.Hold("W", 43);
    Play(script, kSequenceGame);
    // The win screen's continue; the hero, handed back, walks on into the brick
    // machine's start box.
    script.Wait(75).Hold("J", 1);
    script.Hold("W", 30);
    Play(script, kBrickBoard);
    // Its win screen takes the continue two seconds after it comes; on along the road
    // into the move puzzle's start box.
    script.Wait(170).Hold("J", 51);
    script.Hold("W", 85);
    Play(script, kMovePuzzle);
    // Its continue, and on onto the hammer puzzle's entry.
    script.Wait(26).Hold("J", 1);
    script.Hold("W", 72);
    Play(script, kHammerPuzzle);
    // Set down beyond the hammers, the hero walks on into the exit (the sequence
    // machine's win armed it).
    script.Wait(212).Hold("W", 12);
    ContinueFromTheWinScreen(script);
    return script;
}

}  // namespace Level04Route
