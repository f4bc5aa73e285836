// The timed puzzles' win score: whole seconds left of the limit and of the bonus
// period, their points, and the clock texts the win screen shows.
#include <gtest/gtest.h>

#include <climits>

#include "Glowmarsh/objects/minigames/PuzzleWinScore.h"

namespace {

struct Case {
    const char* what;
    // Rates are points per whole second. bonusMs is measured from the start like limitMs, so 50000
    // with 39000 elapsed leaves 11 s, worth 220 at rate 20.
    int32_t limitMs, bonusMs, elapsedMs, timeRate, bonusRate;
    const char* timeText;
    const char* bonusText;
    int32_t timePoints, bonusPoints, total;
};

// In the last row INT32_MIN less 1000 does not fit in int32_t, and the minutes run past 59 without
// turning into hours.
constexpr Case kCases[] = {
    {"elapsed exactly the limit", 90000, 0, 90000, 50, 100, "0:00", "0:00", 0, 0, 0},
    {"59999 ms left is truncated", 120000, 0, 60001, 50, 100, "0:59", "0:00", 2950, 0, 2950},
    {"61 s left at rate 10, with a bonus", 100000, 50000, 39000, 10, 20, "1:01", "0:11", 610, 220, 830},
    {"after the bonus threshold the bonus is 0, never negative", 100000, 20000, 30000, 10, 20, "1:10", "0:00", 700,
     0, 700},
    {"past the limit", 90000, 0, 95000, 50, 100, "0:00", "0:00", 0, 0, 0},
    {"the sequence game's 95 percent of 90 s at 30 s", 85500, 0, 30000, 50, 100, "0:55", "0:00", 2750, 0, 2750},
    {"limits at the ends of the range do not overflow", INT32_MAX, INT32_MIN, 1000, 1, 1, "35791:22", "0:00",
     2147482, 0, 2147482},
};

TEST(PuzzleWinScore, ScoresTheTimeLeft)
{
    for (const Case& c : kCases) {
        // The EXPECT checks let the loop go on after a failure, so the trace tells which row
        // failed.
        SCOPED_TRACE(c.what);
        const PuzzleWinScore score = PuzzleWinScore::Compute(c.limitMs, c.bonusMs, c.elapsedMs, c.timeRate, c.bonusRate);
        // Text and points share the truncated seconds: 59999 ms gives 59, hence "0:59" and 59 * 50
        // = 2950.
        EXPECT_EQ(PuzzleWinScore::ClockText(score.secondsLeft), c.timeText);
        EXPECT_EQ(PuzzleWinScore::ClockText(score.bonusSeconds), c.bonusText);
        EXPECT_EQ(score.timePoints, c.timePoints);
        EXPECT_EQ(score.bonusPoints, c.bonusPoints);
        EXPECT_EQ(score.Total(), c.total);
    }
}

}  // namespace
