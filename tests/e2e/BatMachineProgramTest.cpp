// The real game on the fourth demo level, replayed from an input script on the test
// clock: the hero walks up the road into the zone in front of the sequence machine, and
// the machine takes over: the in-game display goes and the game's own screen (the
// gauge the bat rides on the left, the time bar along the top) comes up. Left to lose,
// the game's opt-out gives the hero back, who walks on.
#include "BuildPaths.h"
#include "Handover/SessionRequest.h"
#include "e2e/KeyScript.h"
#include "e2e/PlayedLevel.h"
#include "e2e/ScreenPixels.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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

// The head-up display's heart, bright red, top left.
bool IsHeartRed(const uint8_t* p)
{
    return p[0] > 180 && p[1] < 90 && p[2] < 100;
}

// The demo level's sequence, its steps at their speed and spacing, with 20 s to play
// them instead of the demo's 120: a game left idle is lost as surely, and sooner.
constexpr const char* kShortSequence = "0060 0020 0060 'U D R L  U D R L  1 2  K'";

// Idle in the sequence game, the game is lost once its 20 s have run out; its fall and
// fade bring up the lose screen some 30 s after the hero walked in.
constexpr int kToTheLoseScreenMs = 40000;

// The demo level's road up to its sequence machine (playing the short sequence), and
// the exit just beyond it: on the demo level itself more games lie across the road
// before its exit.
const std::string kMachineRoad = R"(level {
    name = "Bat Machine Road"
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
    name = "Straight0"
    b2 = 1
}
record SequenceGame {
    name = "BatMachine"
    z = 12.5
    heading = 180
    puzzle_level = 1
    sequence_mode = 102
    sequence_file = "Data\\Levels\\MachineRoad.seq"
    time_limit = 20
    message_flag = 1
    message_target = "Exit"
    message_id = 60575
}
record PathStraight {
    name = "Straight1"
    z = 25
    b2 = 5
}
record PathLevelEnd {
    name = "End"
    z = 37.5
}
record Hero {
    name = "SuperWumpet"
    y = 1
    heading = 180
}
record LevelExitTrigger {
    name = "Exit"
    kind = 1
    y = 1
    z = 25
    state = 15111
    width = 12
    height = 8
    depth = 4
}
)";

class BatMachineWalk : public PlayedLevel {
protected:
    BatMachineWalk() { m_capturePrefix = "bat_machine_"; }

    static int Heart(const Capture& c) { return Count(c, 10, 10, 75, 70, IsHeartRed); }
    // Rows of the top of the view crossed by a long amber bar (the HUD's clock and
    // digits there are short).
    static int TimeBar(const Capture& c)
    {
        int rows = 0;
        for (int y = 0; y < c.height / 6; ++y)
            rows += Count(c, 0, y, c.width, y + 1, IsTimeBar) > c.width / 3 ? 1 : 0;
        return rows;
    }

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
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << Stderr();
    Keep(shots[before], "before");
    Keep(shots[playing], "playing");

    const Capture& road = shots[before];
    const Capture& game = shots[playing];
    const auto timeBar = TimeBar;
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

// Into the machine as above, then no key until the game's time has run out: the game
// is lost and its lose screen offers the opt-out, which the Cam key takes for a hero of
// 5000 points or more (carried in from the mission). The machine gives the hero back:
// the in-game display is back, the game's screen gone, and Forward walks the hero on up
// the road into the level's exit, where the level is won.
TEST_F(BatMachineWalk, OptingOutOfTheLostGameGivesTheHeroBack)
{
    constexpr int kFrameMs = 80;
    KeyScript script;
    IntoPlay(script);
    const int before = script.Shot();
    script.Hold("W", 40).Wait(FramesOf(16000, kFrameMs));
    const int playing = script.Shot();
    script.Wait(FramesOf(kToTheLoseScreenMs - 16000, kFrameMs));
    const int lost = script.Shot();
    script.Hold("I", 1).Wait(FramesOf(3000, kFrameMs));
    const int givenBack = script.Shot();
    script.Hold("W", FramesOf(1500, kFrameMs)).Wait(FramesOf(4500, kFrameMs));  // the win screen fades in
    const int walked = script.Shot();
    ASSERT_TRUE(CompileLevel("MachineRoad", kMachineRoad));
    ASSERT_EQ(std::system((std::string(GLOWMARSH_INSTALL_DIR) + "/mkseq '" +
                           (m_install / "Data/Levels/MachineRoad.seq").string() + "' " + kShortSequence)
                              .c_str()),
              0);
    SessionRequest request;
    request.sessionFile = "MachineRoad.map";
    request.carriedPoints = 6000;
    ASSERT_TRUE(PlayScripted(request, script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << Stderr();
    for (int shot = 0; shot < script.Shots(); ++shot)
        Keep(shots[shot], "opt_out_" + std::to_string(shot));

    ASSERT_GT(Heart(shots[before]), 300) << "the in-game display on the road";
    ASSERT_GT(TimeBar(shots[playing]), 8) << "the sequence game's time bar";
    EXPECT_LT(Heart(shots[playing]), 50) << "the in-game display gone";
    EXPECT_LT(Heart(shots[lost]), 50) << "the lose screen, the display still away";
    EXPECT_GT(Heart(shots[givenBack]), 300) << "the in-game display back" << Stderr();
    EXPECT_EQ(TimeBar(shots[givenBack]), 0) << "the game's screen gone";
    EXPECT_GT(Count(shots[walked], 0, 0, kWidth, kHeight, ScreenPixels::IsWinPlate), 20000)
        << "walked on into the exit" << Stderr();
}

}  // namespace
