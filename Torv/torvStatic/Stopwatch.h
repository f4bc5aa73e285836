#pragma once
#include <cstdint>

class Clock;

// Milliseconds since Start(), with pause and resume. The program-wide game clock is
// one; most game objects keep several for their own delays.
//
// A stopwatch that was never started reads the raw timer (time since boot), so it
// looks long expired. Arithmetic is on the wrapping 32-bit timer, so readings stay
// right across the timer's wrap.
class Stopwatch {
public:
    Stopwatch() = default;                                  // reads TimerClock()
    explicit Stopwatch(const Clock& clock) : m_clock(&clock) {}

    void Start();    // start := now
    void Restart();  // the same; kept apart because callers name them apart
    double ElapsedMs() const;
    void Pause();    // nothing when already paused
    void Resume();   // nothing when running; the paused span is left out of ElapsedMs
    bool IsPaused() const { return m_paused; }

private:
    uint32_t Now() const;

    const Clock* m_clock = nullptr;  // borrowed; null means the program's timer clock
    uint32_t m_startMs = 0;
    uint32_t m_pauseMs = 0;
    bool m_paused = false;
};
