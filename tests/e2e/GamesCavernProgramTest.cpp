// The real game on the seventh demo level, replayed from input scripts on the test clock:
// the hero walks up to the crossbow at the road's edge and mounts it (the sight comes up
// in the middle of the view and the bats appear ahead); or walks past it into the entry
// of the pairing game, whose wall of tiles rises with the selector on its first tile;
// or, set down past the pairing wall, walks onto the rotating walkway's start platform,
// which takes him over and plays its first arrow wave in the arena above the level.
#include "e2e/GamesCavernPixels.h"
#include "e2e/KeyScript.h"
#include "e2e/PlayedLevel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "support/HangBound.h"

namespace {

using GamesCavernPixels::IsArrowIcon;
using GamesCavernPixels::IsRedLed;
using GamesCavernPixels::IsSelector;
using GamesCavernPixels::IsSight;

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

    // The level as the demo has it, with the hero set down at `z` on the road.
    bool CompileWithHeroAt(const std::string& name, float z) const
    {
        std::ifstream in(std::string(GLOWMARSH_SOURCE_DIR) + "/data/levels/Level07.txt");
        std::stringstream text;
        text << in.rdbuf();
        std::string level = text.str();
        const std::string hero = "record Hero {\n    name = \"SuperWumpet\"\n";
        const size_t at = level.find(hero);
        if (at == std::string::npos)
            return false;
        level.insert(at + hero.size(), "    z = " + std::to_string(z) + "\n");
        return CompileLevel(name, level);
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
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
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
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << Stderr();
    Keep(shots[before], "pairing_before");
    Keep(shots[playing], "pairing");
    // Between the head-up display's top row and its bottom bar.
    const auto selector = [](const Capture& c) { return Count(c, 0, c.height / 6, c.width, c.height * 7 / 8, IsSelector); };
    // The display's own frames are of a like yellow; the selector's frame adds some
    // thousand pixels to them.
    EXPECT_GT(selector(shots[playing]), selector(shots[before]) + 500) << "the selector on the wall";
}

TEST_F(GamesCavernWalk, SteppingOntoTheWalkwayPlaysItsFirstArrowWave)
{
    constexpr int kFrameMs = 80;
    // Past the pairing wall, a few steps short of the walkway's start platform.
    ASSERT_TRUE(CompileWithHeroAt("GamesCavernWalkway", 42.5f));
    KeyScript script;
    IntoPlay(script);
    const int before = script.Shot();
    // Onto the platform: the blocks turn away and back one by one, the hero is walked
    // onto the first, the screen blacks out and the wave starts in the arena, some
    // twelve seconds on; the picture comes two seconds into it.
    script.Hold("W", 20).Wait(FramesOf(16000, kFrameMs));
    const int wave = script.Shot();
    ASSERT_TRUE(PlayScripted("GamesCavernWalkway.map", script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << Stderr();
    Keep(shots[before], "walkway_before");
    Keep(shots[wave], "walkway");
    // Inside the head-up display's corners and top row (hidden during the wave, but
    // red and yellow before it).
    const auto count = [](const Capture& c, bool (*test)(const uint8_t*)) {
        return Count(c, c.width / 5, c.height / 6, c.width * 4 / 5, c.height * 5 / 6, test);
    };
    // Sixteen arrow icons circling the middle and the four unlit LEDs of wave 1.
    EXPECT_GT(count(shots[wave], IsArrowIcon), count(shots[before], IsArrowIcon) + 1500) << "the arrow icons";
    // The arena is empty: the only red inside the ring is the LEDs'.
    EXPECT_GT(count(shots[wave], IsRedLed), 60) << "the wave's LEDs";
}

}  // namespace
