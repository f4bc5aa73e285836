// The real game on a short road into the brick machine, replayed from an input script on
// the test clock: the hero walks into its start box, the drawbridge shuts behind him and
// the camera comes down over the board: the bricks' coloured faces fill the middle of
// the view and the puzzle's time bar stands at the right.
#include "e2e/KeyScript.h"
#include "e2e/PlayedLevel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// The faces' pure blue (0x2050E0) and red (0xD02020), lit or under the arrow's light.
bool IsBrickBlue(const uint8_t* p)
{
    return p[2] > 190 && p[0] < 70 && p[1] < 140 && p[1] > 50;
}

bool IsBrickRed(const uint8_t* p)
{
    return p[0] > 190 && p[1] < 70 && p[2] < 70;
}

// The time bar's clock (0.95, 0.8, 0.2).
bool IsTimeClock(const uint8_t* p)
{
    return p[0] > 220 && p[1] > 180 && p[1] < 225 && p[2] < 80;
}

constexpr const char* kLevel =
    "level {\n    name = \"Bricks\"\n    level_time = 600\n    bonus_time = 100\n    lives = 3\n"
    "    difficulty = 1\n}\n"
    "record PathLevelStart {\n    name = \"Start\"\n    z = -12.5\n}\n"
    "record PathStraight {\n    name = \"Straight0\"\n}\n"
    "record BrickBreakdown {\n    name = \"BrickMachine\"\n    z = 12.5\n    heading = 180\n"
    "    puzzle_level = 1\n}\n"
    "record Hero {\n    name = \"SuperWumpet\"\n    y = 1\n    heading = 180\n}\n";

class BrickBreakdownRun : public PlayedLevel {
protected:
    BrickBreakdownRun() { m_capturePrefix = "brick_breakdown_"; }
};

TEST_F(BrickBreakdownRun, WalkingIntoTheMachineBringsTheBoardIntoPlay)
{
    constexpr int kFrameMs = 80;
    ASSERT_TRUE(CompileLevel("Bricks", kLevel));
    KeyScript script;
    // Taps of Jump through the objectives screen until the level lets go of the controls.
    script.Wait(10).Hold("J", 2);
    for (int tap = 0; tap < 3; ++tap)
        script.Wait(18).Hold("J", 2);
    script.Wait(4);
    const int before = script.Shot();
    // Up the road into the start box; the wide screen, the fly-over, the drawbridge and
    // the camera's way down to the board take some twelve seconds.
    script.Hold("W", 25).Wait(FramesOf(16000, kFrameMs));
    const int playing = script.Shot();
    ASSERT_TRUE(PlayScripted("Bricks.map", script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), std::chrono::seconds(240));
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << Stderr();
    Keep(shots[before], "before");
    Keep(shots[playing], "playing");

    const auto bricks = [](const Capture& c, bool (*colour)(const uint8_t*)) {
        return Count(c, c.width / 5, c.height / 6, c.width * 4 / 5, c.height * 5 / 6, colour);
    };
    const auto clock = [](const Capture& c) { return Count(c, c.width * 4 / 5, 0, c.width, c.height, IsTimeClock); };
    const Capture& road = shots[before];
    const Capture& board = shots[playing];
    EXPECT_GT(bricks(board, IsBrickBlue), bricks(road, IsBrickBlue) + 300) << "blue brick faces";
    EXPECT_GT(bricks(board, IsBrickRed), bricks(road, IsBrickRed) + 300) << "red brick faces";
    // The road's view has the head-up display's amber digits at its right.
    EXPECT_GT(clock(board), clock(road) + 600) << "the time bar's clock";
}

}  // namespace
