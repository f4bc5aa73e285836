/*
 * Reads elapsed time as the wrapping difference between a start mark and the live timer or, while
 * paused, the frozen pause moment, less any debt.
 */
#include "torvStatic/Runtime/Stopwatch.h"

#include "Platform/Clock.h"

uint32_t Stopwatch::Now() const
{
    return m_clock ? m_clock->NowMs() : TimerClock().NowMs();
}

void Stopwatch::Start()
{
    const uint32_t now = Now();
    if (m_paused) {
        // Counting resumes from the pause moment, owing the time since it.
        m_startMs = m_pauseMs;
        m_owedMs = static_cast<double>(static_cast<uint32_t>(now - m_pauseMs));
        return;
    }
    m_startMs = now;
    m_owedMs = 0.0;
}

void Stopwatch::Restart()
{
    Start();
}

double Stopwatch::ElapsedMs() const
{
    const uint32_t end = m_paused ? m_pauseMs : Now();
    return static_cast<double>(static_cast<uint32_t>(end - m_startMs)) - m_owedMs;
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
    // Moves the start by the paused span: started at 100, paused at 400 and resumed at 900 gives
    // 600, so the reading goes on from 300.
    m_startMs += Now() - m_pauseMs;
}
