// The real game on a short road into the move puzzle, replayed from an input script on
// the test clock: the hero walks into its start box, the pieces fly out of the container
// into the frame, the camera turns to the front and, after the preview and the shuffle,
// the picture stands in the middle of the view with the cursor on its first cell and the
// puzzle's time bar at the right.
#include "e2e/PuzzleRoadRun.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// The demo picture's blue sky and its hills' green, as the level's shade draws them.
bool IsSky(const uint8_t* p)
{
    return p[2] > 130 && p[0] < 90 && p[1] > 70 && p[1] < 120;
}

bool IsHill(const uint8_t* p)
{
    return p[1] > 70 && p[2] < 40 && p[0] < p[1];
}

// The cursor: the selector's frame drawn in green.
bool IsCursor(const uint8_t* p)
{
    return p[1] > 130 && p[0] < 20 && p[2] < 20;
}

class MovePuzzleRun : public PuzzleRoadRun {
protected:
    MovePuzzleRun() : PuzzleRoadRun("move_puzzle_") {}
};

TEST_F(MovePuzzleRun, WalkingIntoThePuzzleBringsTheShuffledPictureIntoPlay)
{
    // Up the road into the start box; the fly-in, the turn to the front, the preview and
    // the shuffle take some twenty seconds.
    ASSERT_TRUE(WalkIn("Picture", "MovePuzzle", "PicturePuzzle",
                       "    puzzle_level = 1\n"
                       "    picture_file = \"Data\\\\Models\\\\Cavern\\\\Images\\\\MovePuzzle_Demo.png\"\n",
                       28000));

    const auto middle = [](const Capture& c, bool (*test)(const uint8_t*)) {
        return Count(c, c.width / 6, c.height / 8, c.width * 5 / 6, c.height * 7 / 8, test);
    };
    EXPECT_GT(middle(play, IsSky), middle(road, IsSky) + 2000) << "the picture's sky";
    EXPECT_GT(middle(play, IsHill), middle(road, IsHill) + 500) << "the picture's hills";
    EXPECT_GT(middle(play, IsCursor), 100) << "the cursor";
}

}  // namespace
