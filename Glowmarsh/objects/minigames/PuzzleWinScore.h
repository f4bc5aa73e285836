#pragma once
#include <cstdint>
#include <string>

// The score a timed puzzle's win screen shows: whole seconds left of the time limit
// and of the bonus period (truncated, never below 0), each at its rate in points.
struct PuzzleWinScore {
    int32_t secondsLeft = 0;
    int32_t bonusSeconds = 0;
    int32_t timePoints = 0;
    int32_t bonusPoints = 0;

    // elapsedMs is the puzzle clock's reading, already cut to whole milliseconds.
    static PuzzleWinScore Compute(int32_t timeLimitMs, int32_t bonusThresholdMs, int32_t elapsedMs,
                                  int32_t timeRate, int32_t bonusRate);

    int32_t Total() const { return timePoints + bonusPoints; }
    // "m:ss", seconds never rounded.
    static std::string ClockText(int32_t seconds);
};
