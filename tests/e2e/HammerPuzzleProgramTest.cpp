// The real game on a short road into the hammer puzzle, replayed from an input script on
// the test clock: the hero walks onto the puzzle's entry, the puzzle takes over (the
// in-game display goes, the view turns onto the puzzle from beside it), and the buttons
// light one by one in their colours as the sequence plays, while the hammers swing.
#include "e2e/KeyScript.h"
#include "e2e/PuzzleRoadRun.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

class HammerPuzzleWalk : public PuzzleRoadRun {
protected:
    // A lit button's glow: one or two channels near full, the rest well below.
    static bool IsGlow(const uint8_t* p)
    {
        const int high = std::max({p[0], p[1], p[2]});
        const int low = std::min({p[0], p[1], p[2]});
        return high > 220 && low < high - 140;
    }

    // The start, a straight, the puzzle (turned 180: its entry toward the hero) and the end,
    // along +z.
    static inline const std::string kLevel = R"(level {
    name = "Hammer Road"
    level_time = 600
    lives = 3
    wumpets_to_free = 0
    difficulty = 1
}
record PathLevelStart {
    name = "Start"
    z = -12.5
}
record PathStraight {
    name = "Road"
}
record HammerPuzzle {
    name = "Hammers"
    z = 12.5
    heading = 180
    puzzle_level = 1
}
record PathLevelEnd {
    name = "End"
    z = 25
}
record Hero {
    name = "SuperWumpet"
    y = 1
    heading = 180
}
)";

    HammerPuzzleWalk() : PuzzleRoadRun("hammer_puzzle_") {}
};

TEST_F(HammerPuzzleWalk, WalkingOntoTheEntryPlaysTheSequenceOnTheButtons)
{
    ASSERT_TRUE(CompileLevel("HammerRoad", kLevel));
    KeyScript script;
    const int before = ThroughTheObjectives(script);
    // Up the road onto the entry; the fades take five and a half seconds, the first
    // button lights five seconds into the show and the next two and a half after.
    script.Hold("W", 30).Wait(FramesOf(8000, kFrameMs));
    const int first = script.Shot();
    std::vector<int> show;
    for (int shot = 0; shot < 40; ++shot) {
        script.Wait(FramesOf(240, kFrameMs));
        show.push_back(script.Shot());
    }
    ASSERT_TRUE(PlayScripted("HammerRoad.map", script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << Stderr();
    Keep(shots[before], "before");
    Keep(shots[first], "taken_over");

    // Each picture of the show counted once: a count reads every pixel.
    std::vector<int> glow;
    for (const int shot : show)
        glow.push_back(Count(shots[shot], 0, 0, shots[shot].width, shots[shot].height, IsGlow));
    const size_t brightest = static_cast<size_t>(std::max_element(glow.begin(), glow.end()) - glow.begin());
    const size_t dimmest = static_cast<size_t>(std::min_element(glow.begin(), glow.end()) - glow.begin());
    Keep(shots[show[brightest]], "lit");
    Keep(shots[show[dimmest]], "dim");
    EXPECT_GT(PixelsApart(shots[before], shots[first]), static_cast<size_t>(shots[before].width * 20))
        << "the view onto the puzzle";
    EXPECT_GT(glow[brightest], glow[dimmest] + 800) << "a button lit by the sequence";
}

}  // namespace
