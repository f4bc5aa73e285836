/*
 * Eases a position from start to target by summing frame times since Start and feeding the elapsed
 * share of the duration to a cosine curve.
 */
#include "torvStatic/Maths/CosineEase.h"

#include <cmath>

namespace {
constexpr double kPi = 3.1415926535898;
constexpr float kFallbackFps = 60.0f;
}  // namespace

void CosineEase::Start(const Vector3& from, const Vector3& to, float durationMs)
{
    m_start = from;
    m_target = to;
    m_position = from;
    m_durationMs = durationMs;
    m_elapsedMs = 0.0f;
    m_moving = true;
}

Vector3 CosineEase::Step(float fps)
{
    if (!m_moving)
        return m_position;
    // At 50 fps a frame adds 20 ms, so a 100 ms move stands at progress 0.2 after one step.
    m_elapsedMs += 1000.0f / (fps > 0.0f ? fps : kFallbackFps);
    // A move of no duration has no curve to follow; it ends at once.
    if (!(m_durationMs > 0.0f) || m_elapsedMs > m_durationMs) {
        Finish();
        return m_position;
    }
    m_position = m_start + (m_target - m_start) * Factor(m_elapsedMs / m_durationMs);
    return m_position;
}

float CosineEase::Factor(float progress)
{
    // The cosine falls from 1 to -1, so progress 0, 0.5 and 1 give 0, 0.5 and 1.
    return static_cast<float>(1.0 - (std::cos(progress * kPi) + 1.0) * 0.5);
}

void CosineEase::Finish()
{
    m_moving = false;
    m_start = m_target;
    m_position = m_target;
}
