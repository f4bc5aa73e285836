/*
 * Turns the time between Ticks into a frame rate smoothed over a ring of recent frame times. A
 * pause or a fixed frame time bypasses the measurement, and GetFPS decides last what callers see.
 */
#include "torvStatic/Runtime/FrameRateController.h"

#include <cmath>

namespace {
constexpr float kDefaultFps = 60.0f;
constexpr float kDisabledFps = 25.0f;
}  // namespace

FrameRateController::FrameRateController()
{
    ResetHistory();
}

FrameRateController::FrameRateController(const Clock& clock) : m_clock(clock)
{
    ResetHistory();
}

void FrameRateController::Start()
{
    m_nowMs = 0.0;
    m_previousMs = 0.0;
    m_clock.Start();
}

void FrameRateController::Tick()
{
    // Pause takes precedence over a fixed rate. Both return before the history is touched, so such
    // frames never enter the average.
    if (m_paused) {
        m_fps = kDefaultFps;
        return;
    }
    if (m_fixedFps > 0.0f) {
        m_fps = m_fixedFps;
        return;
    }
    m_nowMs = m_clock.ElapsedMs();
    m_history[m_index] = static_cast<float>(m_nowMs - m_previousMs);
    m_index = static_cast<uint8_t>((m_index + 1) % kHistorySize);
    m_previousMs = m_nowMs;

    float sum = 0.0f;  // single precision, slot order: the figure depends on both
    for (const float frameMs : m_history)
        sum += frameMs;
    // An emptied history (after Resume) can sum to zero; the last figure stands then.
    if (!(sum > 0.0f))
        return;
    // A history that sums to 2560 ms gives 50 fps.
    const float fps = 128000.0f / sum;
    if (std::isfinite(fps))
        m_fps = fps;
}

float FrameRateController::GetFPS() const
{
    if (!m_enabled)
        return kDisabledFps;
    if (m_paused)
        return kDefaultFps;
    // Together with the two fixed answers above, this keeps the result greater than 1, so callers
    // can divide by it.
    return m_fps > 1.0f ? m_fps : kDefaultFps;
}

void FrameRateController::Pause()
{
    m_clock.Pause();
    m_paused = true;
}

void FrameRateController::Resume()
{
    m_history.fill(0.0f);
    m_clock.Resume();
    m_paused = false;
}

void FrameRateController::ResetHistory()
{
    m_history.fill(kFillMs);
}

void FrameRateController::SetEnabled(bool enabled)
{
    m_enabled = enabled;
}

void FrameRateController::SetFixedFrameMs(uint32_t frameMs)
{
    // 20 ms gives 50 fps, and 0 goes back to measuring. Storing the rate at once lets GetFPS
    // report it before the next Tick.
    m_fixedFps = frameMs > 0 ? 1000.0f / static_cast<float>(frameMs) : 0.0f;
    if (m_fixedFps > 0.0f)
        m_fps = m_fixedFps;
}

void FrameRateController::SetClock(Stopwatch* clock)
{
    // A null argument leaves the clock set earlier in place.
    if (clock)
        m_programClock = clock;
}
