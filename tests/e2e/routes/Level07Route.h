#pragma once
#include <cstddef>
#include <string>

#include "e2e/KeyScript.h"

// The seventh demo level, the games cavern, won as a player who reads its objectives
// wins it, as an input script for frames of Level07Route::kFrameMs from the game's
// first: through the objectives screen, up the road to the crossbow at its edge, mounted
// with Jump; each of the five bats shot down while it fades in far ahead; on into the
// pairing wall's entry, every picture matched; on onto the rotating walkway, whose six
// arrow waves are answered arrow by arrow; off its last block into the exit box before
// the balloon, and Jump past the win screen.
//
// Under the test clock the game seeds its random numbers with one fixed value, so the
// bats' start points, the pairing board's deal and the walkway's arrows are the same on
// every replay of this script, from the launcher or alone: the tables below were read
// from the game itself on that seed. The bats' points and the deal are drawn while the
// level loads; the arrows as they show, after whatever else the level has drawn by then,
// so a change to the level or to what its objects draw in play may deal other arrows,
// and the walkway's table is then read again.
namespace Level07Route {

// The longest frame the crossbow allows: its spear flies 80 units a second and strikes
// a bat only where a frame leaves it within 2.5 of the bat, so a step must stay shorter
// than the 5 across that sphere (4 units at 50 ms; at 100 ms a spear could leap a bat).
constexpr int kFrameMs = 50;

constexpr int FramesOf(int ms) { return ms / kFrameMs; }

// The pictures the route leaves on the way (by their F12 number), each on a frame where
// the script holds no other key, so that a script with them plays exactly as one
// without.
struct Shots {
    int mounted = -1;    // behind the crossbow, its sight up
    int batsDone = -1;   // the hero back on the road, the crossbow gone
    int pairing = -1;    // in front of the pairing wall, the selector on it
    int matched = -1;    // the wall sunk, every picture matched
    int wave = -1;       // in the arena, the first wave's second arrow up
    int crossed = -1;    // given back on the walkway's last block, the blocks path again
    int won = -1;        // the win screen
};

// A wait of `frames` whose last frame is a picture when `shot` is asked for.
inline void WaitOrShoot(KeyScript& script, int frames, int* shot)
{
    if (!shot) {
        script.Wait(frames);
        return;
    }
    script.Wait(frames - 1);
    *shot = script.Shot();
}

// Keys held frame by frame: `frames` frames with `keys` down (none when empty).
struct Held {
    int frames;
    const char* keys;
};

template <size_t N>
void Play(KeyScript& script, const Held (&table)[N])
{
    for (const Held& held : table) {
        if (held.keys[0] == '\0')
            script.Wait(held.frames);
        else
            script.Hold(held.keys, held.frames);
    }
}

// Taps of Jump through the objectives screen, until the level has let go of the
// controls (some 4.5 s in).
inline void IntoPlay(KeyScript& script)
{
    script.Wait(FramesOf(800)).Hold("J", 2);
    for (int tap = 0; tap < 2; ++tap)
        script.Wait(FramesOf(1400)).Hold("J", 2);
    script.Wait(FramesOf(2000));
}

// Forward up the road to beside the crossbow, which stands 3 to the left of the road at
// z 12.5 (its prompt comes within 4, and it keeps the hero 3.25 away), and Jump mounts
// it.
inline void ToTheCrossbow(KeyScript& script)
{
    script.Hold("W", FramesOf(1500)).Wait(FramesOf(600)).Hold("J", 2);
}

// Behind the crossbow: the bats come at 1, 3, 5, 8 and 11 s after mounting, each at its
// start point 70 ahead (turned and tilted to with Right/Left and Forward/Backward) and
// fading in there for 4 s, still: each is shot (Jump) while it fades in. The bow turns
// faster the longer a side is held and coasts on when let go.
constexpr Held kShootTheBats[] = {
    // The first bat, up and a little to the right.
    {7, "D W"}, {10, "W"}, {1, ""}, {1, "J"}, {25, ""},
    // The second, higher and further right.
    {4, "D W"}, {4, "D"}, {6, ""}, {1, "A"}, {1, "A J"}, {20, ""},
    // The third, lower, across to the left.
    {14, "A S"}, {7, "S"}, {2, ""}, {1, "A"}, {1, ""}, {1, "J"}, {1, ""}, {3, "D"}, {30, ""},
    // The fourth, low on the right.
    {14, "D S"}, {6, "S"}, {4, ""}, {1, "J"}, {2, ""}, {1, "A"}, {32, ""},
    // The fifth, a little higher, back across to the left.
    {5, "A W"}, {8, "A"}, {5, ""}, {1, "A"}, {3, ""}, {1, "J"}, {4, "D"}, {3, ""}, {1, "A"},
};

// The sight comes up a quarter of a second after mounting, the first bat 1 s later.
inline void ShootTheBats(KeyScript& script, Shots* shots)
{
    WaitOrShoot(script, 26, shots ? &shots->mounted : nullptr);
    Play(script, kShootTheBats);
}

// Every bat gone, the crossbow gives the hero back facing where it last aimed (some 11
// degrees left of the road; the hero turns 5 degrees a frame): a turn back right onto
// the road and Forward into the pairing wall's entry at z 23.75, where the game takes
// the hero over.
inline void ToThePairingWall(KeyScript& script, Shots* shots)
{
    script.Wait(FramesOf(1000));
    WaitOrShoot(script, FramesOf(500), shots ? &shots->batsDone : nullptr);
    script.Hold("D", 2).Hold("W", FramesOf(2000));
}

// The board the fixed seed deals (eight pictures, four tiles each): the tiles opened
// two by two, each pair a match, in an order that keeps the selector's way short.
// Tiles are numbered 1-16 over the left half's four columns, row by row, then 17-32
// over the right half; the selector starts on tile 1.
constexpr int kMatchingPairs[][2] = {
    {1, 2}, {6, 11}, {10, 9}, {5, 8}, {4, 22}, {23, 19}, {18, 27}, {26, 29},
    {16, 31}, {32, 24}, {20, 21}, {17, 12}, {15, 3}, {7, 30}, {25, 13}, {14, 28},
};

// The selector moves a cell for a press at most every 200 ms, a tile opens for Jump
// 350 ms after the selector last moved, and the two open tiles are compared 350 ms
// after the second opened (a move before then puts the comparison off).
constexpr int kMoveFrames = 6;
constexpr int kOpenFrames = 9;
constexpr int kCompareFrames = 11;

struct Cell {
    int column = 0;
    int row = 0;
};

inline Cell CellOf(int tile)
{
    const int index = tile - 1;
    return {index % 4 + (index >= 16 ? 4 : 0), index % 16 / 4};
}

// Steps the selector from `at` onto `tile` and opens it: the key of each step held for
// a frame, then the wait for the open.
inline void OpenTile(KeyScript& script, Cell& at, int tile)
{
    const Cell to = CellOf(tile);
    const auto steps = [&script](int count, const char* key) {
        for (int step = 0; step < count; ++step)
            script.Hold(key, 1).Wait(kMoveFrames - 1);
    };
    steps(to.column - at.column, "D");
    steps(at.column - to.column, "A");
    steps(to.row - at.row, "S");
    steps(at.row - to.row, "W");
    at = to;
    script.Wait(kOpenFrames - kMoveFrames).Hold("J", 1);
}

// The tiles rise and the camera glides in front of the wall for some 2.5 s; then every
// pair is opened, and the wall sinks a second after the last match.
inline void MatchEveryPicture(KeyScript& script, Shots* shots)
{
    WaitOrShoot(script, FramesOf(3000), shots ? &shots->pairing : nullptr);
    Cell at;
    for (const auto& pair : kMatchingPairs) {
        OpenTile(script, at, pair[0]);
        script.Wait(kMoveFrames - 1);
        OpenTile(script, at, pair[1]);
        script.Wait(kCompareFrames - 1);
    }
    WaitOrShoot(script, FramesOf(2500), shots ? &shots->matched : nullptr);
}

// One arrow wave of the rotating walkway, as the fixed seed deals it: when its first
// arrow shows (frames from the first step towards the walkway), how many frames apart
// the arrows show (the wave's rhythm, difficulty 1), and each arrow by the key that
// answers it (W up, S down, A left, D right). The wave is won when every arrow of it is
// answered in time; the next starts on the next block, after the screen has blacked out
// and come back in the arena.
struct ArrowWave {
    int firstArrow;
    int every;
    const char* answers;
};

constexpr ArrowWave kArrowWaves[] = {
    {286, 31, "DWSD"},
    {535, 29, "AADDAW"},
    {834, 27, "DSSDSAWA"},
    {1176, 26, "WADWASSSDW"},
    {1562, 25, "WDSAAWSDAWDW"},
    {1988, 24, "DSSDDDDSDADAASSW"},
};

// Each answer comes a tenth of a second after its arrow and is held for as long: one
// key alone, let go long before the next arrow.
constexpr int kAnswerDelayFrames = 2;
constexpr int kAnswerFrames = 2;

// The hero is given back on the seventh block, some 13 s after the last arrow, once the
// blocks have turned back into path.
constexpr int kGivenBackFrame = 2600;

// Forward over the sunk wall onto the rotating walkway's start platform at z 50, which
// takes the hero over: the blocks turn away and back, and on each of the first six the
// hero stands in the arena for a wave, each arrow answered; from the last block Forward
// into the exit box at z 75, before the balloon.
inline void AcrossTheWalkway(KeyScript& script, Shots* shots)
{
    const int start = script.Frame();
    script.Hold("W", FramesOf(4000));
    for (const ArrowWave& wave : kArrowWaves) {
        for (int arrow = 0; wave.answers[arrow] != '\0'; ++arrow) {
            const int answerAt = start + wave.firstArrow + arrow * wave.every + kAnswerDelayFrames;
            if (shots && &wave == &kArrowWaves[0] && arrow == 1)
                WaitOrShoot(script, answerAt - script.Frame(), &shots->wave);
            else
                script.Wait(answerAt - script.Frame());
            script.Hold(std::string(1, wave.answers[arrow]), kAnswerFrames);
        }
    }
    WaitOrShoot(script, start + kGivenBackFrame - script.Frame(), shots ? &shots->crossed : nullptr);
    script.Hold("W", FramesOf(3000));
}

// Past the win screen: taps of Jump from some 8 s after the level end, once its cursor
// (10 s after the screen) may have come, until the game has ended the session in
// victory.
inline void ContinueFromTheWinScreen(KeyScript& script, Shots* shots)
{
    WaitOrShoot(script, FramesOf(8000), shots ? &shots->won : nullptr);
    for (int tap = 0; tap < 8; ++tap)
        script.Hold("J", 2).Wait(FramesOf(800));
}

// The whole route, from the game's first frame to the session ended in victory; with
// `shots`, the pictures of the way as well.
inline KeyScript Played(Shots* shots)
{
    KeyScript script;
    IntoPlay(script);
    ToTheCrossbow(script);
    ShootTheBats(script, shots);
    ToThePairingWall(script, shots);
    MatchEveryPicture(script, shots);
    AcrossTheWalkway(script, shots);
    ContinueFromTheWinScreen(script, shots);
    return script;
}

inline KeyScript Script()
{
    return Played(nullptr);
}

inline KeyScript ScriptWithPictures(Shots& shots)
{
    return Played(&shots);
}

}  // namespace Level07Route
