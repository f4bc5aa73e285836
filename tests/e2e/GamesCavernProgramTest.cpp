// The real game on the seventh demo level, replayed from input scripts on the test clock:
// the hero walks up to the crossbow at the road's edge and mounts it (the sight comes up
// in the middle of the view and the bats appear ahead); or walks past it into the entry
// of the pairing game, whose wall of tiles rises with the selector on its first tile.
#include "e2e/KeyScript.h"
#include "e2e/PlayedLevel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// The sight's red ring and cross (1, 0.3, 0.3).
bool IsSight(const uint8_t* p)
{
    return p[0] > 200 && p[1] > 40 && p[1] < 120 && p[2] > 40 && p[2] < 120;
}

// The pairing selector's yellow frame (255, 220, 40).
bool IsSelector(const uint8_t* p)
{
    return p[0] > 220 && p[1] > 205 && p[1] < 235 && p[2] < 80;
}

class GamesCavernWalk : public PlayedLevel {
protected:
    GamesCavernWalk() { m_capturePrefix = "games_cavern_"; }

    // Taps of Jump through the objectives screen until the level lets go of the controls.
    static void IntoPlay(KeyScript& script)
    {
        script.Wait(10).Hold("J", 2);
        for (int tap = 0; tap < 3; ++tap)
            script.Wait(18).Hold("J", 2);
        script.Wait(4);
    }
};

TEST_F(GamesCavernWalk, MountingTheCrossbowShowsTheSightAndTheBats)
{
    constexpr int kFrameMs = 80;
    KeyScript script;
    IntoPlay(script);
    const int before = script.Shot();
    // Up the road to beside the crossbow, then Jump mounts it; the first bat appears a
    // second after mounting and fades in over four.
    script.Hold("W", 27).Wait(5).Hold("J", 2).Wait(FramesOf(6000, kFrameMs));
    const int mounted = script.Shot();
    ASSERT_TRUE(PlayScripted("Level07.map", script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), std::chrono::seconds(240));
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << Stderr();
    Keep(shots[before], "crossbow_before");
    Keep(shots[mounted], "crossbow");
    const auto sight = [](const Capture& c) {
        return Count(c, c.width * 2 / 5, c.height * 2 / 5, c.width * 3 / 5, c.height * 3 / 5, IsSight);
    };
    EXPECT_LT(sight(shots[before]), 10);
    EXPECT_GT(sight(shots[mounted]), 40) << "the crossbow's sight";
    EXPECT_GT(PixelsApart(shots[before], shots[mounted]), static_cast<size_t>(shots[before].width * 10))
        << "the view behind the crossbow";
}

TEST_F(GamesCavernWalk, WalkingIntoThePairingWallStartsItsGame)
{
    constexpr int kFrameMs = 80;
    KeyScript script;
    IntoPlay(script);
    const int before = script.Shot();
    // Past the crossbow to the wall's entry; the game then takes the hero over, the
    // tiles rise for some two seconds and the camera glides in front of the wall.
    script.Hold("W", 140).Wait(FramesOf(5000, kFrameMs));
    const int playing = script.Shot();
    ASSERT_TRUE(PlayScripted("Level07.map", script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), std::chrono::seconds(240));
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << Stderr();
    Keep(shots[before], "pairing_before");
    Keep(shots[playing], "pairing");
    // Between the head-up display's top row and its bottom bar.
    const auto selector = [](const Capture& c) { return Count(c, 0, c.height / 6, c.width, c.height * 7 / 8, IsSelector); };
    // The display's own frames are of a like yellow; the selector's frame adds some
    // thousand pixels to them.
    EXPECT_GT(selector(shots[playing]), selector(shots[before]) + 500) << "the selector on the wall";
}

}  // namespace
