// The real game on the fourth demo level, replayed from an input script on the test
// clock: the hero walks up the road into the zone in front of the sequence machine, and
// the machine takes over: the in-game display goes and the game's own screen (the
// gauge the bat rides on the left, the time bar along the top) comes up.
#include "e2e/KeyScript.h"
#include "e2e/PlayedLevel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// The time bar's amber (0.95, 0.75, 0.2) and the gauge's dark column.
bool IsTimeBar(const uint8_t* p)
{
    return p[0] > 200 && p[1] > 150 && p[1] < 215 && p[2] < 90;
}

bool IsGaugeColumn(const uint8_t* p)
{
    return p[0] < 60 && p[1] < 60 && p[2] < 70 && p[2] >= p[1];
}

class BatMachineWalk : public PlayedLevel {
protected:
    BatMachineWalk() { m_capturePrefix = "bat_machine_"; }

    // Taps of Jump through the objectives screen until the level lets go of the controls.
    static void IntoPlay(KeyScript& script)
    {
        script.Wait(10).Hold("J", 2);
        for (int tap = 0; tap < 3; ++tap)
            script.Wait(18).Hold("J", 2);
        script.Wait(4);
    }
};

TEST_F(BatMachineWalk, WalkingIntoTheMachineStartsItsGame)
{
    constexpr int kFrameMs = 80;
    KeyScript script;
    IntoPlay(script);
    const int before = script.Shot();
    // Up the road into the start zone; the machine then takes the hero over, and the
    // flash, the camera's glide, the bat's lift and the doors take some fifteen seconds.
    script.Hold("W", 40).Wait(FramesOf(16000, kFrameMs));
    const int playing = script.Shot();
    ASSERT_TRUE(PlayScripted("Level04.map", script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), std::chrono::seconds(240));
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << Stderr();
    Keep(shots[before], "before");
    Keep(shots[playing], "playing");

    const Capture& road = shots[before];
    const Capture& game = shots[playing];
    // Rows of the top of the view crossed by a long amber bar (the HUD's clock and
    // digits there are short).
    const auto timeBar = [](const Capture& c) {
        int rows = 0;
        for (int y = 0; y < c.height / 6; ++y)
            rows += Count(c, 0, y, c.width, y + 1, IsTimeBar) > c.width / 3 ? 1 : 0;
        return rows;
    };
    // Columns of the left eighth dark over three eighths of the view's height: the gauge
    // is one solid bar, where the dark floor and clouds behind the road (their tint drawn
    // at random) are broken up.
    const auto gauge = [](const Capture& c) {
        int columns = 0;
        for (int x = 0; x < c.width / 8; ++x)
            columns += Count(c, x, c.height / 4, x + 1, c.height * 7 / 8, IsGaugeColumn) >= c.height * 3 / 8 ? 1 : 0;
        return columns;
    };
    EXPECT_EQ(timeBar(road), 0);
    EXPECT_GT(timeBar(game), 8) << "the sequence game's time bar";
    EXPECT_EQ(gauge(road), 0);
    EXPECT_GT(gauge(game), 10) << "the gauge the bat rides";
}

}  // namespace
