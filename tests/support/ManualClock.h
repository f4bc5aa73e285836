#pragma once
#include "Platform/Clock.h"

// A clock that stands still until the test moves it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(uint32_t startMs = 0) : m_nowMs(startMs) {}
    uint32_t NowMs() const override { return m_nowMs; }
    void SetMs(uint32_t ms) { m_nowMs = ms; }
    void AdvanceMs(uint32_t ms) { m_nowMs += ms; }

private:
    uint32_t m_nowMs;
};

// Puts a manual clock behind every default-built Stopwatch for the life of a test.
class ScopedTimerClock {
public:
    explicit ScopedTimerClock(const Clock& clock) { SetTimerClock(&clock); }
    ~ScopedTimerClock() { SetTimerClock(nullptr); }
    ScopedTimerClock(const ScopedTimerClock&) = delete;
    ScopedTimerClock& operator=(const ScopedTimerClock&) = delete;
};
