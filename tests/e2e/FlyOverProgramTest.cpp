// A level opening with the demo's fly-over, replayed on the game's test clock: every
// frame lasts the same for the game however loaded the machine is, so what the player
// would see at a given moment of the flight is a picture of exactly that frame.
#include "BuildPaths.h"
#include "e2e/KeyScript.h"
#include "e2e/PlayedLevel.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FlyOver : public PlayedLevel {
protected:
    static constexpr int kFrameMs = 40;

    void SetUp() override
    {
        m_capturePrefix = "fly_over_";
        PlayedLevel::SetUp();
    }

    // The share of a capture's rows [top, bottom) that is black or nearly so, looking at
    // every second row and column.
    static double DarkShare(const Capture& at, int top, int bottom)
    {
        int dark = 0, all = 0;
        for (int y = top; y < bottom && y < at.height; y += 2)
            for (int x = 0; x < at.width; x += 2, ++all) {
                const uint8_t* c = at.At(x, y);
                dark += c[0] <= 12 && c[1] <= 12 && c[2] <= 12 ? 1 : 0;
            }
        return all == 0 ? 0.0 : static_cast<double>(dark) / all;
    }

    // A fly-over as a player sees it: black widescreen bars above and below a lit view
    // of the level.
    static bool Flying(const Capture& at)
    {
        return DarkShare(at, 4, 64) > 0.98 && DarkShare(at, 420, 476) > 0.98 && DarkShare(at, 120, 360) < 0.8;
    }
    static bool Black(const Capture& at) { return DarkShare(at, 0, at.height) > 0.98; }
};

// Jump ends a fly-over once it has played two seconds, long before its ten seconds are
// up: it fades to black and hands the view back. The level has no hero, who with no
// floor under him yet would fall to his death scene during the flight. The flight
// starts 0.3 s after Jump has left the objectives screen (at 1 s of the game's time):
// a Jump 1.5 s into it goes unanswered, one 3 s into it ends it, and 2 s later the
// view is the level's again, where the flight left alone (ten seconds) would still be
// on for nearly five.
TEST_F(FlyOver, ALevelOpensWithAFlyOverThatJumpSkips)
{
    const fs::path camera = "Data/Levels/Level01_FlyOver.cam";
    fs::copy_file(fs::path(GLOWMARSH_INSTALL_DIR) / camera, m_install / camera, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(CompileLevel("Fly", R"(level {
    name = "Fly"
    level_time = 300
}
record CineCamera {
    name = "FlyOver"
    camera_file = "Data\\Levels\\Level01_FlyOver.cam"
}
record MessageTrigger {
    name = "FlyOverStart"
    kind = 3
    state = 15002
    timer_period = 300
    message_flag = 1
    message_target = "FlyOver"
    message_id = 60152
    message_text = "1"
}
)"));
    KeyScript script;
    script.Wait(FramesOf(1000, kFrameMs)).Hold("J", 2);  // the objectives screen left
    script.Wait(FramesOf(1300, kFrameMs));
    const int midFlight = script.Shot();
    script.Wait(FramesOf(400, kFrameMs)).Hold("J", 2);  // too early to skip
    script.Wait(FramesOf(800, kFrameMs));
    const int afterEarlyJump = script.Shot();
    script.Wait(FramesOf(800, kFrameMs)).Hold("J", 2);
    script.Wait(FramesOf(2000, kFrameMs));
    const int afterJump = script.Shot();
    ASSERT_TRUE(PlayScripted("Fly.map", script.Text(), kFrameMs)) << Stderr();

    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << Stderr();
    for (const int shot : {midFlight, afterEarlyJump, afterJump})
        Keep(shots[shot], std::to_string(shot));
    EXPECT_TRUE(Flying(shots[midFlight])) << "no fly-over";
    EXPECT_TRUE(Flying(shots[afterEarlyJump])) << "Jump in the flight's first two seconds ended it";
    const Capture& after = shots[afterJump];
    EXPECT_FALSE(Flying(after)) << "Jump did not end the fly-over";
    EXPECT_FALSE(Black(after)) << "the view was not handed back";
    EXPECT_GT(PixelsApart(after, shots[midFlight]), static_cast<size_t>(kWidth * kHeight / 10))
        << "the view after the fly-over is the fly-over's";
}

}  // namespace
