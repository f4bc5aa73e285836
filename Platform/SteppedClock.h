#pragma once
#include "Platform/Clock.h"

// A clock that moves only when told, by the same step each time: put behind every
// stopwatch, it makes each frame last exactly that long for the game, however long the
// machine took to draw it. Whole-program tests run the game on one so that a walk
// replays the same way under any load.
//
// It starts at the system clock's reading, so a stopwatch never started still reads
// as long expired.
class SteppedClock final : public Clock {
public:
    explicit SteppedClock(uint32_t stepMs);

    uint32_t NowMs() const override { return m_nowMs; }
    uint32_t StepMs() const { return m_stepMs; }
    void Step() { m_nowMs += m_stepMs; }  // wraps like the timer it stands for

private:
    uint32_t m_stepMs;
    uint32_t m_nowMs;
};
