// The real game on a short road into the brick machine, replayed from an input script on
// the test clock: the hero walks into its start box, the drawbridge shuts behind him and
// the camera comes down over the board: the bricks' coloured faces fill the middle of
// the view and the puzzle's time bar stands at the right.
#include "e2e/PuzzleRoadRun.h"

#include <gtest/gtest.h>

#include <chrono>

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

class BrickBreakdownRun : public PuzzleRoadRun {
protected:
    BrickBreakdownRun() : PuzzleRoadRun("brick_breakdown_") {}
};

TEST_F(BrickBreakdownRun, WalkingIntoTheMachineBringsTheBoardIntoPlay)
{
    // Up the road into the start box; the wide screen, the fly-over, the drawbridge and
    // the camera's way down to the board take some twelve seconds.
    ASSERT_TRUE(WalkIn("Bricks", "BrickBreakdown", "BrickMachine", "    puzzle_level = 1\n", 16000));

    const auto bricks = [](const Capture& c, bool (*colour)(const uint8_t*)) {
        return Count(c, c.width / 5, c.height / 6, c.width * 4 / 5, c.height * 5 / 6, colour);
    };
    const auto clock = [](const Capture& c) { return Count(c, c.width * 4 / 5, 0, c.width, c.height, IsTimeClock); };
    EXPECT_GT(bricks(play, IsBrickBlue), bricks(road, IsBrickBlue) + 300) << "blue brick faces";
    EXPECT_GT(bricks(play, IsBrickRed), bricks(road, IsBrickRed) + 300) << "red brick faces";
    // The road's view has the head-up display's amber digits at its right.
    EXPECT_GT(clock(play), clock(road) + 600) << "the time bar's clock";
}

}  // namespace
