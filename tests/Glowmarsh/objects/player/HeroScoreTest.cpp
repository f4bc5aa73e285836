// The score's arithmetic, the medal a score earns and the awards' ring, and the level
// clock's limits, without a level.
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/objects/player/HeroScore.h"
#include "Glowmarsh/objects/player/LevelClock.h"
#include "Handover/SessionResult.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// One row: the counters and times fed to a fresh score, and the level score expected from them.
struct ScoreCase {
    const char* what;
    int saved, bats, livesLost, optOuts, items;
    int32_t levelPoints, timeLeftMs, bonusLeftMs;
    int32_t score;
};
// The time rows fix the weights: 34999 ms is 34 whole seconds at 5 points, so 170, and 12999 ms of
// bonus time is 12 seconds at 10, so 120. For -1999 ms, truncation gives -1 second and -5 points,
// where rounding down would give -10.
constexpr ScoreCase kScores[] = {
    {"the design's example", 3, 2, 1, 1, 1, 500, 34000, 0, 270},
    {"time only, seconds truncated", 0, 0, 0, 0, 0, 0, 34999, 0, 170},
    {"bonus time weighs double", 0, 0, 0, 0, 0, 0, 0, 12999, 120},
    {"penalties alone go below 0", 0, 0, 2, 1, 3, 0, 0, 0, -4800},
    {"time left 0 and nothing else", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"a negative time left truncates toward 0", 0, 0, 0, 0, 0, 0, -1999, 0, -5},
};

// Plays a row through the score in the order a level would: counters first, then the award, then
// the settling of the times. The counters without an amount argument are stepped once per unit.
HeroScore Scored(const ScoreCase& c)
{
    HeroScore score;
    score.AddSaved(c.saved);
    for (int i = 0; i < c.bats; ++i)
        score.AddBatKill();
    for (int i = 0; i < c.livesLost; ++i)
        score.AddLifeLost();
    for (int i = 0; i < c.optOuts; ++i)
        score.AddOptOut();
    for (int i = 0; i < c.items; ++i)
        score.AddItemUsed();
    // An award is only pending until its delay has passed. Made at 0 with a delay of 1000 ms, it
    // is credited by the call at 2000, before Settle adds up the level score.
    score.Award(c.levelPoints, 0.0, 1000.0f);
    score.CreditDue(2000.0);
    score.Settle(c.timeLeftMs, c.bonusLeftMs);
    return score;
}

}  // namespace

TEST(HeroScore, TheLevelScoreWeighsEveryCounter)
{
    for (const ScoreCase& c : kScores) {
        // Names the row in a failure message, as the loop runs them all within one test.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Scored(c).LevelScore(), c.score);
    }
}

TEST(HeroScore, TheMedalFollowsTheThresholds)
{
    struct Case {
        const char* what;
        int32_t bronze, silver, gold, green, score;
        std::string_view medal;
    };
    // A threshold is met by an equal score, and the highest one met decides: 300 meets bronze,
    // silver and gold but not 400, so it earns gold. An empty name stands for no medal. With every
    // threshold at 0, a score of 0 meets all four and earns green, while -1 meets none.
    const Case cases[] = {
        {"equal to gold earns gold", 100, 200, 300, 400, 300, MovieNames::kMedalGold},
        {"one below gold earns silver", 100, 200, 300, 400, 299, MovieNames::kMedalSilver},
        {"above green", 100, 200, 300, 400, 5000, MovieNames::kMedalGreen},
        {"below bronze earns none", 100, 200, 300, 400, 99, ""},
        {"thresholds of 0: any score from 0 is green", 0, 0, 0, 0, 0, MovieNames::kMedalGreen},
        {"thresholds of 0: a score below 0 earns none", 0, 0, 0, 0, -1, ""},
        {"unset thresholds (9,999,999) earn none", 9999999, 9999999, 9999999, 9999999, 250000, ""},
        {"only bronze reachable", 0, 9999999, 9999999, 9999999, 10, MovieNames::kMedalBronze},
        {"the top score reaches an unset threshold", 9999999, 9999999, 9999999, 9999999, 9999999,
         MovieNames::kMedalGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroScore score;
        score.SetThreshold(HeroScore::Bronze, c.bronze);
        score.SetThreshold(HeroScore::Silver, c.silver);
        score.SetThreshold(HeroScore::Gold, c.gold);
        score.SetThreshold(HeroScore::Green, c.green);
        EXPECT_EQ(std::string(score.MedalFor(c.score)), c.medal);
    }
}

// Points carried in from earlier levels belong to the running total only. Settle returns the level
// score, here 20 seconds at 5 points, and must give 100 whatever was carried.
TEST(HeroScore, CarriedPointsDoNotChangeTheLevelScoreOrItsMedal)
{
    for (int32_t carried : {-5000, 0, 9999999}) {
        SCOPED_TRACE(carried);
        HeroScore score;
        score.SetPoints(carried);
        // The other three thresholds keep their initial values, which a score of 100 must not
        // reach.
        score.SetThreshold(HeroScore::Bronze, 100);
        EXPECT_EQ(score.Settle(20000, 0), 100);
        EXPECT_EQ(std::string(score.MedalFor(score.LevelScore())), MovieNames::kMedalBronze);
        EXPECT_EQ(score.Points(), std::max(carried, 0)) << "a total below 0 starts from 0";
    }
}

TEST(HeroScore, AwardsCountASecondLaterAndANegativeOneAsItsSize)
{
    HeroScore score;
    score.SetPoints(1000);
    // The award counts as 50 despite its sign, and the return value is the number for display, not
    // the amount credited.
    EXPECT_EQ(score.Award(-50, 0.0, 1000.0f), 100) << "the pop-up shows twice the size";
    score.CreditDue(1000.0);
    EXPECT_EQ(score.Points(), 1000) << "due at 1000 ms, credited only after it";
    score.CreditDue(1001.0);
    EXPECT_EQ(score.Points(), 1050);
    EXPECT_EQ(score.LevelPoints(), 50);
    // Spending takes 2000 from both sums: 1050 - 2000 is held at 0 for the total, while 50 - 2000
    // stays -1950 for the level.
    score.Spend(2000);
    EXPECT_EQ(score.Points(), 0) << "the total never goes below 0";
    EXPECT_EQ(score.LevelPoints(), -1950) << "the level's points may";
}

// Ten awards can wait at a time. The eleventh needs the first one's slot, so those 10 points are
// paid out early, before any CreditDue; the remaining ten awards add 100 at 2000 ms.
TEST(HeroScore, AnEleventhAwardInsideTheDelayCreditsTheOldestAtOnce)
{
    HeroScore score;
    for (int i = 0; i < 11; ++i)
        score.Award(10, 0.0, 1000.0f);
    EXPECT_EQ(score.Points(), 10) << "the first award's slot was needed again";
    score.CreditDue(2000.0);
    EXPECT_EQ(score.Points(), 110) << "no award is lost";
}

TEST(HeroScore, TheTotalStopsAtTheLargestShownScore)
{
    HeroScore score;
    score.SetPoints(9999990);
    // With no delay the award is due at 0, so the call at 1 ms is already past it. The sum would
    // be 10000240 without the cap.
    score.Award(250, 0.0, 0.0f);
    score.CreditDue(1.0);
    EXPECT_EQ(score.Points(), HeroScore::kMaxPoints);
}

TEST(HeroScore, TheResultFileHoldsTheLimitWithoutTheLeadIn)
{
    HeroScore score;
    score.AddSaved(2);
    score.Settle(34000, 0);
    // The limit passed in includes the four seconds of lead-in, so 64000 is reported as 60000. The
    // score is 2 saved at 1000 each plus 34 seconds at 5, which makes 2170.
    const SessionResult result = score.Result(64000, 34000);
    EXPECT_EQ(result.levelScore, 2170);
    EXPECT_EQ(result.timeLimitMs, 60000);
    EXPECT_EQ(result.timeLeftMs, 34000);
    EXPECT_EQ(result.wumpetsSaved, 2);
}

TEST(LevelClock, BonusSecondsAndDeductionsMoveBothLimitsWithinTheirBounds)
{
    LevelClock clock;
    clock.SetTimeLimit(64000);
    clock.SetBonusTimeLimit(34000);
    clock.AddBonusSeconds(10);
    EXPECT_EQ(clock.TimeLimitMs(), 74000);
    EXPECT_EQ(clock.BonusLimitMs(), 44000);
    clock.DeductTime(5);
    EXPECT_EQ(clock.TimeLimitMs(), 69000);
    EXPECT_EQ(clock.BonusLimitMs(), 39000);
    // 100 seconds are more than either limit has left, so both stop at 0 instead of going
    // negative.
    clock.DeductTime(100);
    EXPECT_EQ(clock.TimeLimitMs(), 0);
    EXPECT_EQ(clock.BonusLimitMs(), 0);
    // 7000 seconds on top of 0 would be 7000000 ms; the cap is 5999 seconds, or 99 * 60 + 59.
    clock.AddBonusSeconds(7000);
    EXPECT_EQ(clock.TimeLimitMs(), 5999000) << "99:59 at most";
}

TEST(LevelClock, TimeLeftFollowsTheGameClockAndMayGoBelowZero)
{
    LevelClock clock;
    clock.SetTimeLimit(5000);
    clock.SetBonusTimeLimit(3000);
    // Elapsed time counts from this start, not from 0: a step at 3500 has used 2500 ms of both
    // limits. At 7000 it is 6000 ms, so the level time is 1000 over, while the bonus time, 3000
    // over, is held at 0.
    clock.Start(1000.0);
    clock.Step(3500.0);
    EXPECT_EQ(clock.ElapsedMs(), 2500);
    EXPECT_EQ(clock.TimeLeftMs(), 2500);
    EXPECT_EQ(clock.BonusLeftMs(), 500);
    clock.Step(7000.0);
    EXPECT_EQ(clock.TimeLeftMs(), -1000);
    EXPECT_EQ(clock.BonusLeftMs(), 0) << "the bonus time stops at 0";
}
