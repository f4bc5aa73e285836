// The test clock and scripted input a whole-program test may put under the game.
#include "Glowmarsh/shell/TestDrive.h"

#include "Glowmarsh/FakeServices.h"
#include "support/TempFolder.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Runtime/Stopwatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

bool OnTheSystemClock()
{
    return dynamic_cast<const SystemClock*>(&TimerClock()) != nullptr;
}

// Every stopwatch the game reads and the frame-rate figure advance by the frame time
// each frame, however long the frame really took; Detach gives the real clock back.
TEST(TestDrive, TheFrameTimeStepsEveryClockAndTheFrameRate)
{
    std::string error;
    auto drive = TestDrive::Read("40", nullptr, nullptr, error);
    ASSERT_TRUE(drive) << error;
    EXPECT_TRUE(drive->HasClock());
    EXPECT_FALSE(drive->HasScript());

    FakeServices fake;
    Stopwatch gameClock;                // on the program's timer clock, as the game's are
    FrameRateController frameRate;
    const EngineServices services{fake.textures, fake.input,  fake.cameras, gameClock,
                                  frameRate,     fake.movies, fake.models,  fake.sounds};
    drive->Attach(services);
    gameClock.Start();
    frameRate.Start();
    for (int frame = 1; frame <= 5; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(frame == 3 ? 120 : 0));  // a slow frame
        drive->StepFrame();
        frameRate.Tick();
        EXPECT_EQ(gameClock.ElapsedMs(), 40.0 * frame);
        EXPECT_FLOAT_EQ(frameRate.GetFPS(), 25.0f) << "frame " << frame;
    }
    Stopwatch neverStarted;
    EXPECT_GT(neverStarted.ElapsedMs(), 1000.0) << "a stopwatch never started reads long expired";

    drive->Detach(services);
    EXPECT_TRUE(OnTheSystemClock());
}

// On the test clock every run draws the same random numbers, whenever it starts and
// whatever was drawn before: a replay's creatures and particles go as they did the
// last time.
TEST(TestDrive, TheTestClockSeedsRandFromOneFixedValue)
{
    const auto draws = [] {
        std::string error;
        const auto drive = TestDrive::Read("80", nullptr, nullptr, error);
        EXPECT_TRUE(drive) << error;
        std::vector<int> numbers;
        if (!drive)
            return numbers;
        drive->SeedRandom();
        for (int draw = 0; draw < 8; ++draw)
            numbers.push_back(std::rand());
        return numbers;
    };
    const std::vector<int> first = draws();
    // The next run starts in another second of the day (a seed from the time would
    // differ there).
    const std::time_t started = std::time(nullptr);
    while (std::time(nullptr) == started)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int draw = 0; draw < 5; ++draw)
        std::rand();
    EXPECT_EQ(draws(), first);
}

TEST(TestDrive, NothingAskedForChangesNothing)
{
    std::string error;
    auto drive = TestDrive::Read(nullptr, nullptr, nullptr, error);
    ASSERT_TRUE(drive) << error;
    EXPECT_FALSE(drive->HasClock());
    EXPECT_FALSE(drive->HasScript());
    FakeServices fake;
    drive->Attach(fake.Services());
    EXPECT_TRUE(OnTheSystemClock());
    drive->Detach(fake.Services());
}

// Frame by frame as the shell runs them: the step, the keys, then the question.
std::vector<bool> DrawnFrames(TestDrive& drive, int frames)
{
    FakeServices fake;
    drive.Attach(fake.Services());
    std::vector<bool> drawn;
    for (int frame = 0; frame < frames; ++frame) {
        drive.StepFrame();
        fake.input.Poll();
        drawn.push_back(drive.DrawsFrame(fake.input));
    }
    drive.Detach(fake.Services());
    return drawn;
}

// Asked to draw only pictures, a replay draws the frames its script takes a picture
// on and every frame from the script's last on (whatever a test looks at once the
// keys are done); without it, every frame.
TEST(TestDrive, DrawsOnlyThePicturesFramesAndTheScriptsEndWhenAskedTo)
{
    TempFolder folder;
    folder.Write("walk.txt", "0-7 W\n2 F12 down\n3 F12 up\n5-5 F12\n");
    const std::string script = (folder / "walk.txt").string();
    std::string error;
    auto pictures = TestDrive::Read("40", script.c_str(), TestDrive::kPicturesOnly, error);
    ASSERT_TRUE(pictures) << error;
    EXPECT_TRUE(pictures->DrawsPicturesOnly());
    EXPECT_EQ(DrawnFrames(*pictures, 10),
              (std::vector<bool>{false, false, true, false, false, true, false, true, true, true}));

    auto every = TestDrive::Read("40", script.c_str(), nullptr, error);
    ASSERT_TRUE(every) << error;
    EXPECT_FALSE(every->DrawsPicturesOnly());
    EXPECT_EQ(DrawnFrames(*every, 10), std::vector<bool>(10, true));
}

struct BadDrive {
    const char* frameMs;
    const char* scriptFile;  // under the test's folder
    const char* says;
    const char* drawnFrames = nullptr;
};

// A bad value is never a run on the real clock or keyboard: the game is told no.
TEST(TestDrive, RefusesABadFrameTimeOrScriptSayingWhich)
{
    TempFolder folder;
    folder.Write("bad.txt", "0-9 W\n10 W stamp\n");
    folder.Write("good.txt", "0-9 W\n");
    const BadDrive cases[] = {
        {"0", nullptr, "GLOWMARSH_FRAME_MS='0'"},
        {"-16", nullptr, "GLOWMARSH_FRAME_MS='-16'"},
        {"16ms", nullptr, "1 to 1000 ms"},
        {"", nullptr, "GLOWMARSH_FRAME_MS=''"},
        {"1001", nullptr, "GLOWMARSH_FRAME_MS='1001'"},
        {"16", "absent.txt", "GLOWMARSH_INPUT_SCRIPT: "},
        {nullptr, "bad.txt", "bad.txt:2: "},
        {"abc", "good.txt", "GLOWMARSH_FRAME_MS='abc'"},
        {"16", "good.txt", "GLOWMARSH_DRAWN_FRAMES='all'", "all"},
        {"16", "good.txt", "GLOWMARSH_DRAWN_FRAMES=''", ""},
        {"16", nullptr, "only beside GLOWMARSH_INPUT_SCRIPT", "pictures"},
    };
    for (const BadDrive& c : cases) {
        SCOPED_TRACE(std::string(c.frameMs ? c.frameMs : "(unset)") + " " + (c.scriptFile ? c.scriptFile : "(unset)"));
        const std::string path = c.scriptFile ? (folder / c.scriptFile).string() : "";
        std::string error;
        EXPECT_FALSE(TestDrive::Read(c.frameMs, c.scriptFile ? path.c_str() : nullptr, c.drawnFrames, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    const auto drive = TestDrive::Read("16", (folder / "good.txt").string().c_str(), nullptr, error);
    ASSERT_TRUE(drive) << error;
    EXPECT_TRUE(drive->HasClock());
    EXPECT_TRUE(drive->HasScript());
}

}  // namespace
