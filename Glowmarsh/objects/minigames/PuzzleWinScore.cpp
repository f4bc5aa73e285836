#include "Glowmarsh/objects/minigames/PuzzleWinScore.h"

#include <cstdio>

namespace {

constexpr int64_t kMsPerSecond = 1000;

// Whole seconds from now until `untilMs`, 0 once it has passed. Widened, so that no
// limit a record or file gives can overflow the subtraction.
int32_t WholeSecondsLeft(int32_t untilMs, int32_t elapsedMs)
{
    const int64_t seconds = (static_cast<int64_t>(untilMs) - elapsedMs) / kMsPerSecond;
    return seconds < 0 ? 0 : static_cast<int32_t>(seconds);
}

}  // namespace

PuzzleWinScore PuzzleWinScore::Compute(int32_t timeLimitMs, int32_t bonusThresholdMs, int32_t elapsedMs,
                                       int32_t timeRate, int32_t bonusRate)
{
    PuzzleWinScore score;
    score.secondsLeft = WholeSecondsLeft(timeLimitMs, elapsedMs);
    score.bonusSeconds = WholeSecondsLeft(bonusThresholdMs, elapsedMs);
    score.timePoints = score.secondsLeft * timeRate;
    score.bonusPoints = score.bonusSeconds * bonusRate;
    return score;
}

std::string PuzzleWinScore::ClockText(int32_t seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}
