#include "torvStatic/Runtime/FrameRateController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "support/ManualClock.h"
#include "torvStatic/Runtime/Stopwatch.h"

namespace {
// The figure after a reset history and one frame of frameMs: one slot replaced.
double AfterOneFrame(double frameMs)
{
    return 128000.0 / (127 * 16.666 + frameMs);
}

// A 16.666 fill and a 1000/60 fill differ by 0.0024 fps; this tells them apart.
constexpr double kTolerance = 2e-4;

class FrameRateControllerTest : public ::testing::Test {
protected:
    void SetUp() override { frameRate.Start(); }

    void TickFrames(int count, uint32_t frameMs)
    {
        for (int i = 0; i < count; ++i) {
            clock.AdvanceMs(frameMs);
            frameRate.Tick();
        }
    }

    ManualClock clock{9000u};  // not zero: frames are measured from Start, not from boot
    FrameRateController frameRate{clock};
};
}  // namespace

TEST_F(FrameRateControllerTest, ReportsSixtyBeforeTheFirstTick)
{
    const FrameRateController fresh(clock);
    EXPECT_EQ(fresh.GetFPS(), 60.0f);
    EXPECT_EQ(frameRate.GetFPS(), 60.0f);
}

TEST_F(FrameRateControllerTest, FreshHistoryHoldsSixteenPointSixSixSix)
{
    TickFrames(1, 17u);
    EXPECT_NEAR(frameRate.GetFPS(), AfterOneFrame(17), kTolerance) << "history as built";

    TickFrames(5, 30u);
    frameRate.ResetHistory();
    TickFrames(1, 17u);
    EXPECT_NEAR(frameRate.GetFPS(), AfterOneFrame(17), kTolerance) << "history after ResetHistory";
}

TEST_F(FrameRateControllerTest, AveragesTheLast128Frames)
{
    TickFrames(127, 17u);
    EXPECT_NEAR(frameRate.GetFPS(), 128000.0 / (127 * 17 + 16.666), kTolerance) << "one filler slot left";
    TickFrames(1, 17u);
    EXPECT_NEAR(frameRate.GetFPS(), 1000.0 / 17, kTolerance);

    // Far past one lap of the ring (and past 255 ticks): only the newest 128 count.
    TickFrames(300, 20u);
    EXPECT_FLOAT_EQ(frameRate.GetFPS(), 50.0f);
    TickFrames(1, 40u);
    EXPECT_NEAR(frameRate.GetFPS(), 128000.0 / (127 * 20 + 40), kTolerance);
}

TEST_F(FrameRateControllerTest, StartKeepsHistoryAndFigure)
{
    TickFrames(128, 20u);
    clock.AdvanceMs(3000u);
    frameRate.Start();
    EXPECT_FLOAT_EQ(frameRate.GetFPS(), 50.0f);
    TickFrames(1, 20u);
    EXPECT_FLOAT_EQ(frameRate.GetFPS(), 50.0f) << "the 3000 ms before Start is no frame";
}

TEST_F(FrameRateControllerTest, BelowOneFramePerSecondReportsSixty)
{
    TickFrames(128, 2000u);
    EXPECT_EQ(frameRate.GetFPS(), 60.0f);
}

TEST_F(FrameRateControllerTest, PausedReportsSixtyAndThePauseIsNoFrame)
{
    TickFrames(128, 20u);
    frameRate.Pause();
    EXPECT_EQ(frameRate.GetFPS(), 60.0f);
    TickFrames(3, 5000u);
    EXPECT_EQ(frameRate.GetFPS(), 60.0f);

    frameRate.Resume();
    frameRate.ResetHistory();
    TickFrames(1, 17u);
    EXPECT_NEAR(frameRate.GetFPS(), AfterOneFrame(17), kTolerance);
}

TEST_F(FrameRateControllerTest, DisabledReportsTwentyFiveEvenWhilePaused)
{
    TickFrames(128, 20u);
    frameRate.SetEnabled(false);
    EXPECT_EQ(frameRate.GetFPS(), 25.0f);
    frameRate.Pause();
    EXPECT_EQ(frameRate.GetFPS(), 25.0f);
    frameRate.SetEnabled(true);
    EXPECT_EQ(frameRate.GetFPS(), 60.0f);
    frameRate.Resume();
    frameRate.ResetHistory();
    TickFrames(128, 20u);
    EXPECT_FLOAT_EQ(frameRate.GetFPS(), 50.0f);
}

// Resume empties the history; a frame shorter than 1 ms then sums to zero. Every
// rate is divided by the figure, so it must stay a finite one above zero.
TEST_F(FrameRateControllerTest, EmptiedHistoryKeepsTheLastFigure)
{
    TickFrames(128, 20u);
    frameRate.Pause();
    frameRate.Resume();
    TickFrames(2, 0u);
    const float fps = frameRate.GetFPS();
    EXPECT_TRUE(std::isfinite(fps));
    EXPECT_FLOAT_EQ(fps, 50.0f);

    // Without ResetHistory the figure then runs high: one real frame over 128 slots.
    TickFrames(1, 1u);
    EXPECT_FLOAT_EQ(frameRate.GetFPS(), 128000.0f);
}

TEST(FrameRateController, DefaultBuiltMeasuresTheProgramTimer)
{
    ManualClock clock(4000u);
    const ScopedTimerClock scoped(clock);
    FrameRateController frameRate;
    frameRate.Start();
    clock.AdvanceMs(17u);
    frameRate.Tick();
    EXPECT_NEAR(frameRate.GetFPS(), AfterOneFrame(17), kTolerance);
}

TEST(FrameRateController, SetClockKeepsANonNullClock)
{
    ManualClock clock;
    FrameRateController frameRate(clock);
    EXPECT_EQ(frameRate.ProgramClock(), nullptr);
    Stopwatch gameClock(clock);
    frameRate.SetClock(&gameClock);
    EXPECT_EQ(frameRate.ProgramClock(), &gameClock);
    frameRate.SetClock(nullptr);
    EXPECT_EQ(frameRate.ProgramClock(), &gameClock);
}
