// The rotating walkway's arrow waves on a manual clock, without GL: the timing tables,
// a bot answering each arrow completes every wave at every difficulty, wrong, doubled,
// late and missing answers cost a hit but never go below zero, a held key is judged
// once, and a pause keeps a pending arrow's answer time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "Glowmarsh/objects/minigames/WalkwayWaves.h"
#include "support/ManualClock.h"

namespace {

using Arrow = WalkwayWaves::Arrow;

class WalkwayWavesTest : public ::testing::Test {
protected:
    using Verdict = WalkwayWaves::Verdict;

    static WalkwayWaves::Presses Pressing(Arrow arrow)
    {
        WalkwayWaves::Presses presses{};
        for (const Arrow other : WalkwayWaves::kArrows) {
            if (other == arrow)
                presses[static_cast<size_t>(other)].down = true;
            else
                presses[static_cast<size_t>(other)].other = true;
        }
        return presses;
    }

    // Two directions held at once: each sees the other.
    static WalkwayWaves::Presses PressingBoth(Arrow a, Arrow b)
    {
        WalkwayWaves::Presses presses{};
        for (const Arrow arrow : WalkwayWaves::kArrows) {
            WalkwayWaves::Press& press = presses[static_cast<size_t>(arrow)];
            press.down = arrow == a || arrow == b;
            press.other = true;  // with two held, each direction sees another
        }
        return presses;
    }

    // Runs the wave on until an arrow shows; its direction.
    Arrow WaitForArrow(WalkwayWaves& waves)
    {
        for (int step = 0; step < 1000; ++step) {
            if (const std::optional<Arrow> arrow = waves.NextArrow())
                return *arrow;
            clock.AdvanceMs(10);
        }
        ADD_FAILURE() << "no arrow within 10 s";
        return Arrow::Up;
    }

    // A wave at difficulty 2 with `hits` already won and an arrow waiting.
    Arrow ArrowAfterHits(WalkwayWaves& waves, int hits)
    {
        waves.Begin();
        for (int i = 0; i < hits; ++i) {
            const Arrow arrow = WaitForArrow(waves);
            clock.AdvanceMs(50);
            EXPECT_EQ(waves.Judge(Pressing(arrow)), Verdict::Good);
        }
        EXPECT_EQ(waves.Hits(), hits);
        return WaitForArrow(waves);
    }

    ManualClock clock{100000};
    ScopedTimerClock scoped{clock};
};

TEST_F(WalkwayWavesTest, TablesGiveEachWaveItsRhythmWindowAndTarget)
{
    struct Case {
        int difficulty, wave;
        double intervalMs, windowMs;
    };
    constexpr Case kCases[] = {
        {1, 1, 1500, 1250}, {1, 6, 1150, 1000}, {2, 1, 1200, 950}, {2, 4, 1000, 850},
        {3, 3, 855, 725},   {3, 6, 700, 650},   {0, 1, 0, 0},      {2, 7, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " wave " << c.wave);
        EXPECT_EQ(WalkwayWaves::IntervalMs(c.difficulty, c.wave), c.intervalMs);
        EXPECT_EQ(WalkwayWaves::WindowMs(c.difficulty, c.wave), c.windowMs);
    }
    constexpr int kTargets[] = {0, 4, 6, 8, 10, 12, 16, 0};
    for (int wave = 0; wave <= 7; ++wave)
        EXPECT_EQ(WalkwayWaves::TargetOf(wave), kTargets[wave]) << "wave " << wave;
    // An unanswered arrow always times out before the next one shows.
    for (int d = 1; d <= 3; ++d)
        for (int w = 1; w <= 6; ++w)
            EXPECT_GT(WalkwayWaves::IntervalMs(d, w), WalkwayWaves::WindowMs(d, w)) << d << "/" << w;
}

TEST_F(WalkwayWavesTest, DifficultyOutsideOneToThreeIsIgnored)
{
    WalkwayWaves waves;
    for (const int bad : {0, 4, -1, 255}) {
        waves.SetDifficulty(bad);
        EXPECT_EQ(waves.Difficulty(), WalkwayWaves::kDefaultDifficulty) << bad;
    }
    waves.SetDifficulty(3);
    waves.SetDifficulty(7);
    EXPECT_EQ(waves.Difficulty(), 3);
}

TEST_F(WalkwayWavesTest, BotAnsweringEachArrowCompletesEveryWave)
{
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        SCOPED_TRACE(testing::Message() << "difficulty " << difficulty);
        std::srand(static_cast<unsigned>(difficulty));
        WalkwayWaves waves;
        waves.SetDifficulty(difficulty);
        for (int wave = 1; wave <= WalkwayWaves::kWaves; ++wave) {
            ASSERT_EQ(waves.Wave(), wave);
            waves.Begin();
            int arrows = 0;
            while (!waves.IsWon() && arrows < 100) {
                const Arrow arrow = WaitForArrow(waves);
                ++arrows;
                // The answer comes 300 ms later: well inside even the shortest window.
                clock.AdvanceMs(300);
                EXPECT_FALSE(waves.TimeOut());
                EXPECT_EQ(waves.Judge(Pressing(arrow)), Verdict::Good);
            }
            EXPECT_EQ(arrows, WalkwayWaves::TargetOf(wave));
            EXPECT_EQ(waves.Hits(), WalkwayWaves::TargetOf(wave));
            waves.NextWave();
            EXPECT_EQ(waves.Hits(), 0);
        }
        // Past the sixth wave there is no row: no arrows, never won.
        waves.Begin();
        clock.AdvanceMs(5000);
        EXPECT_FALSE(waves.NextArrow());
        EXPECT_FALSE(waves.IsWon());
    }
}

TEST_F(WalkwayWavesTest, WrongDoubledLateAndMissingAnswersCostAHitNeverBelowZero)
{
    // d2 w1: the window is 950 ms.
    struct Case {
        const char* what;
        int hitsBefore;
        int answerAfterMs;
        bool wrong, doubled, none;
        int hitsAfter;
    };
    constexpr Case kCases[] = {
        {"right in time", 0, 100, false, false, false, 1},
        {"wrong direction", 2, 100, true, false, false, 1},
        {"wrong direction at zero", 0, 100, true, false, false, 0},
        {"right with another held", 2, 100, false, true, false, 1},
        {"right with another at zero", 0, 100, false, true, false, 0},
        {"right exactly at the window", 2, 950, false, false, false, 1},
        {"right past the window", 0, 951, false, false, false, 0},
        {"no answer", 3, 0, false, false, true, 2},
        {"no answer at zero", 0, 0, false, false, true, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::srand(7);
        WalkwayWaves waves;
        const Arrow arrow = ArrowAfterHits(waves, c.hitsBefore);
        const Arrow other = arrow == Arrow::Up ? Arrow::Down : Arrow::Up;
        if (c.none) {
            clock.AdvanceMs(950);
            EXPECT_FALSE(waves.TimeOut());  // the window itself is still in time
            clock.AdvanceMs(1);
            EXPECT_TRUE(waves.TimeOut());
            EXPECT_FALSE(waves.TimeOut());  // once only
        } else {
            clock.AdvanceMs(static_cast<uint32_t>(c.answerAfterMs));
            const WalkwayWaves::Presses presses =
                c.wrong ? Pressing(other) : c.doubled ? PressingBoth(arrow, other) : Pressing(arrow);
            waves.Judge(presses);
        }
        EXPECT_EQ(waves.Hits(), c.hitsAfter);
        EXPECT_FALSE(waves.IsPending(arrow));
    }
}

TEST_F(WalkwayWavesTest, AHeldKeyIsJudgedOnceAndNothingIsJudgedWithoutAnArrow)
{
    std::srand(3);
    WalkwayWaves waves;
    waves.Begin();
    // No arrow yet: presses of any kind do nothing.
    EXPECT_EQ(waves.Judge(Pressing(Arrow::Left)), Verdict::None);
    EXPECT_EQ(waves.Judge(PressingBoth(Arrow::Up, Arrow::Right)), Verdict::None);
    EXPECT_EQ(waves.Hits(), 0);
    const Arrow arrow = WaitForArrow(waves);
    clock.AdvanceMs(100);
    EXPECT_EQ(waves.Judge(Pressing(arrow)), Verdict::Good);
    // Held on through the following updates: judged no more, and no time-out either.
    for (int i = 0; i < 50; ++i) {
        clock.AdvanceMs(20);
        EXPECT_EQ(waves.Judge(Pressing(arrow)), Verdict::None);
        EXPECT_FALSE(waves.TimeOut());
    }
    EXPECT_EQ(waves.Hits(), 1);
}

TEST_F(WalkwayWavesTest, APauseKeepsThePendingArrowsAnswerTime)
{
    std::srand(5);
    WalkwayWaves waves;
    const Arrow arrow = ArrowAfterHits(waves, 0);
    clock.AdvanceMs(900);
    waves.Pause(true);
    clock.AdvanceMs(60000);
    EXPECT_FALSE(waves.NextArrow());
    waves.Pause(false);
    EXPECT_FALSE(waves.TimeOut());
    clock.AdvanceMs(40);  // 940 of the 950 ms used
    EXPECT_FALSE(waves.TimeOut());
    EXPECT_EQ(waves.Judge(Pressing(arrow)), Verdict::Good);
    EXPECT_EQ(waves.Hits(), 1);
}

}  // namespace
