// One burner's cycle on a manual clock at 100 frames a second: when it warns, ignites
// and goes out, from each of the fire path's three default phases; how loud a hero
// hears it; and the cycle times it refuses.
#include <gtest/gtest.h>

#include <optional>

#include "Glowmarsh/objects/obstacles/FireBurner.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "support/ManualClock.h"
#include "torvStatic/Sound/SoundManager.h"

namespace {

// The rate handed to Step and the clock's advance per frame must agree: 100 frames of 10 ms make
// one second. Change one alone and the burner's progress no longer matches the times measured on
// the clock.
constexpr float kFps = 100.0f;
constexpr uint32_t kFrameMs = 10;

// A field stays empty until its event is first seen, which tells an event that never came from one
// at 0 ms.
struct Timeline {
    std::optional<uint32_t> firstWarning, firstIgnition, firstOut;
};

// Steps the burner frame by frame for `ms`, noting when things first happened (ms after
// the first step).
Timeline RunFor(FireBurner& burner, ManualClock& clock, uint32_t ms)
{
    SoundManager sounds;
    Timeline seen;
    // The first step runs before the clock moves, so t is 0 there. The end is inclusive: 4000 ms
    // takes 401 steps.
    for (uint32_t t = 0; t <= ms; t += kFrameMs) {
        const BurnerStep step = burner.Step(kFps, std::nullopt, sounds);
        // The cycle can come round again within one run: from phase 0.66 it ignites at 850 ms and
        // again near 3350 ms. The guard keeps the first time.
        if (step.warning && !seen.firstWarning)
            seen.firstWarning = t;
        if (step.ignited && !seen.firstIgnition)
            seen.firstIgnition = t;
        if (step.wentOut && !seen.firstOut)
            seen.firstOut = t;
        clock.AdvanceMs(kFrameMs);
    }
    return seen;
}

TEST(FireBurner, WarnsBeforeEachIgnitionAndBurnsItsTime)
{
    struct Case {
        float phase;
        // Ignition is due when the phase reaches 1. From 0.66 that is 0.34 x 2500 = 850 ms, with
        // the warning at 850 - 375 = 475 and the flame out at 850 + 1000 = 1850.
        uint32_t warningMs, ignitionMs, outMs;
    };
    // The defaults: a 2500 ms interval and 1000 ms of flame, warning 375 ms ahead.
    const Case cases[] = {{0.66f, 475, 850, 1850}, {0.33f, 1300, 1675, 2675}, {0.0f, 2125, 2500, 3500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        ManualClock clock(50000);
        ScopedTimerClock timer(clock);
        FireBurner burner;
        burner.SetProgress(c.phase);
        const Timeline seen = RunFor(burner, clock, 4000);
        // Reading an empty optional is undefined, so a missing event has to end the test before
        // the comparisons below.
        ASSERT_TRUE(seen.firstWarning && seen.firstIgnition && seen.firstOut);
        EXPECT_NEAR(*seen.firstWarning, c.warningMs, kFrameMs);
        EXPECT_NEAR(*seen.firstIgnition, c.ignitionMs, kFrameMs);
        // The end is timed from the ignition, so each of the two may land a frame off.
        EXPECT_NEAR(*seen.firstOut, c.outMs, 2 * kFrameMs);
        EXPECT_LT(*seen.firstWarning, *seen.firstIgnition) << "the hiss comes before the flame";
    }
}

TEST(FireBurner, BurnsOnlyBetweenIgnitionAndItsBurnTime)
{
    ManualClock clock(50000);
    ScopedTimerClock timer(clock);
    SoundManager sounds;
    FireBurner burner;
    burner.SetBurnTime(500.0f);
    burner.SetInterval(1000.0f);
    // From 0.9 the flame lights about 100 ms in and burns for 500 ms. The next ignition is due
    // near 1100 ms, after the loop has ended, which leaves about 50 burning frames out of 100.
    burner.SetProgress(0.9f);
    EXPECT_FALSE(burner.Step(kFps, std::nullopt, sounds).ignited) << "never started: its flame is long out";
    EXPECT_FALSE(burner.IsBurning());
    int burningFrames = 0;
    for (int frame = 0; frame < 100; ++frame) {  // one second: one ignition
        clock.AdvanceMs(kFrameMs);
        burner.Step(kFps, std::nullopt, sounds);
        burningFrames += burner.IsBurning() ? 1 : 0;
    }
    EXPECT_NEAR(burningFrames, 50, 2);
}

TEST(FireBurner, BurnTimeLongerThanTheIntervalBurnsWithoutAGap)
{
    ManualClock clock(50000);
    ScopedTimerClock timer(clock);
    SoundManager sounds;
    FireBurner burner;
    burner.SetBurnTime(3000.0f);
    burner.SetInterval(1000.0f);
    // One frame is 0.01 of this 1000 ms cycle, so ignition is due almost at once; five frames
    // leave room for rounding.
    burner.SetProgress(0.99f);
    for (int frame = 0; frame < 5; ++frame) {
        clock.AdvanceMs(kFrameMs);
        burner.Step(kFps, std::nullopt, sounds);
    }
    ASSERT_TRUE(burner.IsBurning());
    // 4000 ms outlasts a single 3000 ms flame, so this holds only if the later ignitions prolong
    // the burning.
    for (int frame = 0; frame < 400; ++frame) {
        clock.AdvanceMs(kFrameMs);
        burner.Step(kFps, std::nullopt, sounds);
        ASSERT_TRUE(burner.IsBurning()) << "frame " << frame;
    }
}

TEST(FireBurner, RefusesAnIntervalOfZeroOrLess)
{
    for (const float bad : {0.0f, -1.0f, -2500.0f}) {
        SCOPED_TRACE(bad);
        FireBurner burner;
        burner.SetInterval(bad);
        EXPECT_EQ(burner.IntervalMs(), FireBurner::kDefaultIntervalMs);
        SoundManager sounds;
        burner.Step(kFps, std::nullopt, sounds);
        // A 10 ms frame of the default 2500 ms is 0.004, inside both bounds.
        EXPECT_GT(burner.Progress(), 0.0f);
        EXPECT_LT(burner.Progress(), 0.01f) << "one frame's share of the default cycle";
    }
    // A valid interval must still be taken, or a setter that ignored every value would pass the
    // loop above.
    FireBurner burner;
    burner.SetInterval(4000.0f);
    EXPECT_EQ(burner.IntervalMs(), 4000.0f);
}

TEST(FireBurner, LoudnessFadesWithTheHerosDistance)
{
    Hero hero;
    const Vector3 point(0.0f, 0.0f, 0.0f);
    struct Case {
        BurnerVoice voice;
        float distance;
        float heading;
        // Empty means out of hearing, which starts at exactly 25. The path burner's values follow
        // 1 - distance / 25, so 10 gives 0.6. The hover jet's drop faster, to 0.25 at 12.5, and
        // stay there until the cut-off.
        std::optional<float> loudness;
    };
    const Case cases[] = {
        {BurnerVoice::PathBurner, 0.0f, 0.0f, 1.0f},      {BurnerVoice::PathBurner, 10.0f, 90.0f, 0.6f},
        {BurnerVoice::PathBurner, 24.0f, 180.0f, 0.04f},  {BurnerVoice::PathBurner, 25.0f, 270.0f, std::nullopt},
        {BurnerVoice::PathBurner, 40.0f, 45.0f, 1.0f},    // off the four headings: not measured
        {BurnerVoice::HoverJet, 0.0f, 0.0f, 1.0f},        {BurnerVoice::HoverJet, 10.0f, 0.0f, 0.4f},
        {BurnerVoice::HoverJet, 12.5f, 0.0f, 0.25f},      {BurnerVoice::HoverJet, 20.0f, 0.0f, 0.25f},
        {BurnerVoice::HoverJet, 25.0f, 0.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        hero.SetPosition(c.distance, 0.0f, 0.0f);
        const std::optional<float> heard = FireBurner::Loudness(c.voice, point, c.heading, &hero);
        // Both sides must agree on being heard before either value is read.
        ASSERT_EQ(heard.has_value(), c.loudness.has_value());
        if (heard) {
            EXPECT_NEAR(*heard, *c.loudness, 1e-4f);
        }
    }
    EXPECT_FALSE(FireBurner::Loudness(BurnerVoice::PathBurner, point, 0.0f, nullptr)) << "no hero, no sound";
}

}  // namespace
