/*
 * Reads monotonic time as milliseconds and keeps the one replaceable clock that TimerClock hands
 * out.
 */
#include "Platform/Clock.h"

#include <ctime>

uint32_t SystemClock::NowMs() const
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Nanoseconds are truncated: 2 s and 5,999,999 ns give 2005.
    const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);  // wraps like the timer it stands for
}

namespace {
const SystemClock g_systemClock;
const Clock* g_timerClock = &g_systemClock;
}  // namespace

const Clock& TimerClock()
{
    return *g_timerClock;
}

void SetTimerClock(const Clock* clock)
{
    // Only the pointer is kept, so the clock must outlive its use here.
    g_timerClock = clock ? clock : &g_systemClock;
}
