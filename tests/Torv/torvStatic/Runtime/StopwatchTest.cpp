#include "torvStatic/Runtime/Stopwatch.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/ManualClock.h"

namespace {
// Every scenario runs once well clear of the timer's wrap and once with the wrap
// falling inside it, so a reading that only holds without the wrap shows.
struct Base {
    const char* what;
    uint32_t ms;
};
constexpr Base kBases[] = {
    {"clear of the wrap", 1000u},
    {"across the wrap", 0xFFFFFC00u},  // wraps 1024 ms in
};
}  // namespace

TEST(Stopwatch, NeverStartedReadsTheRawTimer)
{
    ManualClock clock(123456u);
    const Stopwatch watch(clock);
    EXPECT_EQ(watch.ElapsedMs(), 123456.0);

    // The top bit set is a large uptime, not a negative one.
    clock.SetMs(0xF0000000u);
    EXPECT_EQ(watch.ElapsedMs(), 4026531840.0);
}

TEST(Stopwatch, DefaultBuiltReadsTheProgramTimer)
{
    ManualClock clock(5000u);
    const ScopedTimerClock scoped(clock);
    Stopwatch watch;
    watch.Start();
    clock.AdvanceMs(250u);
    EXPECT_EQ(watch.ElapsedMs(), 250.0);
}

TEST(Stopwatch, ElapsedFollowsTheClockAndRestartRebases)
{
    for (const Base& base : kBases) {
        SCOPED_TRACE(base.what);
        ManualClock clock(base.ms);
        Stopwatch watch(clock);
        watch.Start();
        EXPECT_EQ(watch.ElapsedMs(), 0.0);
        clock.AdvanceMs(1500u);
        EXPECT_EQ(watch.ElapsedMs(), 1500.0);

        watch.Restart();
        clock.AdvanceMs(40u);
        EXPECT_EQ(watch.ElapsedMs(), 40.0);
    }
}

TEST(Stopwatch, PausedSpanIsLeftOut)
{
    for (const Base& base : kBases) {
        SCOPED_TRACE(base.what);
        ManualClock clock(base.ms);
        Stopwatch watch(clock);
        watch.Start();
        clock.AdvanceMs(800u);
        watch.Pause();
        EXPECT_TRUE(watch.IsPaused());
        clock.AdvanceMs(5000u);
        EXPECT_EQ(watch.ElapsedMs(), 800.0) << "frozen while paused";
        watch.Resume();
        EXPECT_FALSE(watch.IsPaused());
        clock.AdvanceMs(300u);
        EXPECT_EQ(watch.ElapsedMs(), 6100.0 - 5000.0);
    }
}

TEST(Stopwatch, SecondPauseAndRunningResumeDoNothing)
{
    for (const Base& base : kBases) {
        SCOPED_TRACE(base.what);
        ManualClock clock(base.ms);
        Stopwatch watch(clock);
        watch.Start();
        clock.AdvanceMs(100u);
        watch.Resume();  // running: must not move the start
        EXPECT_EQ(watch.ElapsedMs(), 100.0);

        watch.Pause();
        clock.AdvanceMs(1000u);
        watch.Pause();  // must keep the first pause moment
        clock.AdvanceMs(1000u);
        watch.Resume();  // one Resume undoes both
        EXPECT_FALSE(watch.IsPaused());
        EXPECT_EQ(watch.ElapsedMs(), 100.0);
        clock.AdvanceMs(50u);
        EXPECT_EQ(watch.ElapsedMs(), 150.0);
    }
}

// Started while paused, the watch reads the pause moment minus the new start: below
// zero, and it stays that far behind after Resume. It must never read as a huge
// wrapped span, which would fire every delay measured with it at once.
TEST(Stopwatch, StartWhilePausedReadsBelowZeroUntilCaughtUp)
{
    for (const bool restart : {false, true}) {
        for (const Base& base : kBases) {
            SCOPED_TRACE(base.what);
            SCOPED_TRACE(restart ? "Restart" : "Start");
            ManualClock clock(base.ms);
            Stopwatch watch(clock);
            watch.Start();
            clock.AdvanceMs(700u);
            watch.Pause();
            clock.AdvanceMs(2000u);
            restart ? watch.Restart() : watch.Start();
            EXPECT_TRUE(watch.IsPaused()) << "starting leaves the paused state alone";
            EXPECT_EQ(watch.ElapsedMs(), -2000.0);
            clock.AdvanceMs(1000u);
            EXPECT_EQ(watch.ElapsedMs(), -2000.0);

            watch.Resume();
            EXPECT_EQ(watch.ElapsedMs(), -2000.0);
            clock.AdvanceMs(2500u);
            EXPECT_EQ(watch.ElapsedMs(), 500.0);

            // A later start while running clears the debt.
            watch.Start();
            clock.AdvanceMs(10u);
            EXPECT_EQ(watch.ElapsedMs(), 10.0);
        }
    }
}
