// The real game on a short road into the move puzzle, replayed from an input script on
// the test clock: the hero walks into its start box, the pieces fly out of the container
// into the frame, the camera turns to the front and, after the preview and the shuffle,
// the picture stands in the middle of the view with the cursor on its first cell and the
// puzzle's time bar at the right.
#include "e2e/KeyScript.h"
#include "e2e/PlayedLevel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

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

constexpr const char* kLevel =
    "level {\n    name = \"Picture\"\n    level_time = 600\n    bonus_time = 100\n    lives = 3\n"
    "    difficulty = 1\n}\n"
    "record PathLevelStart {\n    name = \"Start\"\n    z = -12.5\n}\n"
    "record PathStraight {\n    name = \"Straight0\"\n}\n"
    "record MovePuzzle {\n    name = \"PicturePuzzle\"\n    z = 12.5\n    heading = 180\n"
    "    puzzle_level = 1\n    picture_file = \"Data\\\\Models\\\\Cavern\\\\Images\\\\MovePuzzle_Demo.png\"\n}\n"
    "record Hero {\n    name = \"SuperWumpet\"\n    y = 1\n    heading = 180\n}\n";

class MovePuzzleRun : public PlayedLevel {
protected:
    MovePuzzleRun() { m_capturePrefix = "move_puzzle_"; }
};

TEST_F(MovePuzzleRun, WalkingIntoThePuzzleBringsTheShuffledPictureIntoPlay)
{
    constexpr int kFrameMs = 80;
    ASSERT_TRUE(CompileLevel("Picture", kLevel));
    KeyScript script;
    script.Wait(10).Hold("J", 2);
    for (int tap = 0; tap < 3; ++tap)
        script.Wait(18).Hold("J", 2);
    script.Wait(4);
    const int before = script.Shot();
    // Up the road into the start box; the fly-in, the turn to the front, the preview and
    // the shuffle take some twenty seconds.
    script.Hold("W", 25).Wait(FramesOf(28000, kFrameMs));
    const int playing = script.Shot();
    ASSERT_TRUE(PlayScripted("Picture.map", script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), std::chrono::seconds(300));
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << Stderr();
    Keep(shots[before], "before");
    Keep(shots[playing], "playing");

    const auto middle = [](const Capture& c, bool (*test)(const uint8_t*)) {
        return Count(c, c.width / 6, c.height / 8, c.width * 5 / 6, c.height * 7 / 8, test);
    };
    const Capture& road = shots[before];
    const Capture& picture = shots[playing];
    EXPECT_GT(middle(picture, IsSky), middle(road, IsSky) + 2000) << "the picture's sky";
    EXPECT_GT(middle(picture, IsHill), middle(road, IsHill) + 500) << "the picture's hills";
    EXPECT_GT(middle(picture, IsCursor), 100) << "the cursor";
}

}  // namespace
