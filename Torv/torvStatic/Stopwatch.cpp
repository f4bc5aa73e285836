/*
 * Measures time as the unsigned difference of two timer readings.
 */
#include "torvStatic/Stopwatch.h"

#include "Platform/Clock.h"

uint32_t Stopwatch::Now() const
{
    return m_clock ? m_clock->NowMs() : TimerClock().NowMs();
}

void Stopwatch::Start()
{
    m_startMs = Now();
}

void Stopwatch::Restart()
{
    m_startMs = Now();
}

double Stopwatch::ElapsedMs() const
{
    const uint32_t end = m_paused ? m_pauseMs : Now();
    return static_cast<double>(static_cast<uint32_t>(end - m_startMs));
}

void Stopwatch::Pause()
{
    if (m_paused)
        return;
    m_paused = true;
    m_pauseMs = Now();
}

void Stopwatch::Resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    // Started at 100, paused at 150 and resumed at 400, the start moves to 350, so the reading
    // continues from 50.
    m_startMs += Now() - m_pauseMs;
}
