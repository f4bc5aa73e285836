#pragma once
#include <cstdint>

// A millisecond timer in the manner of the multimedia timer the game was designed
// around: an unsigned 32-bit count from boot that wraps after about 49.7 days.
class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t NowMs() const = 0;
};

// CLOCK_MONOTONIC, in milliseconds.
class SystemClock final : public Clock {
public:
    uint32_t NowMs() const override;
};

// The clock every default-built Stopwatch reads: the system clock, unless a test
// has put its own in place. Pass nullptr to return to the system clock.
const Clock& TimerClock();
void SetTimerClock(const Clock* clock);
