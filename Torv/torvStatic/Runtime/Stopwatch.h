#pragma once
#include <cstdint>

class Clock;

// Milliseconds since Start(), with pause and resume. The program-wide game clock is
// one; most game objects keep several for their own delays.
//
// A stopwatch that was never started reads the raw timer (time since boot), so it
// looks long expired. Arithmetic is on the wrapping 32-bit timer, so readings stay
// right across the timer's wrap. Started while paused, it reads below zero (pause
// moment minus the new start) until it has run that long after Resume.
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
    // A start later than the pause moment cannot be held in wrapping arithmetic
    // (it would read as some 49 days elapsed), so it is kept as a debt instead.
    double m_owedMs = 0.0;
    bool m_paused = false;
};
