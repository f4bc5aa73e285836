#include "Glowmarsh/objects/player/LevelClock.h"

#include <algorithm>
#include <limits>

#include "Glowmarsh/objects/player/InGameGUI.h"

namespace {

// A value the HUD has not shown, so that it shows `ms` next (wrapping at the top of the
// range rather than overflowing).
int32_t NotYetShown(int32_t ms) { return static_cast<int32_t>(static_cast<uint32_t>(ms) + 1u); }

// Milliseconds kept inside the int32 range: a limit read as unsigned can lie beyond it.
int32_t ClampedMs(double ms)
{
    return static_cast<int32_t>(
        std::clamp<double>(ms, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t MsLeft(float limitMs, float elapsedMs) { return ClampedMs(static_cast<double>(limitMs) - elapsedMs); }

}  // namespace

// The limit is read as an unsigned value, as the level's header gives it.
void LevelClock::SetTimeLimit(int32_t ms)
{
    m_timeLeftMs = ms;
    m_limitMs = static_cast<float>(static_cast<uint32_t>(ms));
    m_timeLeftShown = NotYetShown(ms);
}

void LevelClock::SetBonusTimeLimit(int32_t ms)
{
    m_bonusLeftMs = ms;
    m_bonusLimitMs = static_cast<float>(static_cast<uint32_t>(ms));
    m_bonusLeftShown = NotYetShown(ms);
}

int32_t LevelClock::TimeLimitMs() const { return ClampedMs(m_limitMs); }

int32_t LevelClock::BonusLimitMs() const { return ClampedMs(m_bonusLimitMs); }

void LevelClock::Start(double nowMs)
{
    m_running = true;
    m_startMs = static_cast<float>(nowMs);
}

void LevelClock::Step(double nowMs)
{
    if (!m_running)
        return;
    m_elapsedMs = static_cast<float>(nowMs) - m_startMs;
    const int32_t left = MsLeft(m_limitMs, m_elapsedMs);
    if (left == m_timeLeftMs)
        return;
    m_timeLeftMs = left;
    m_bonusLeftMs = std::max(MsLeft(m_bonusLimitMs, m_elapsedMs), 0);
}

void LevelClock::FeedHud(InGameGUI& hud)
{
    if (m_timeLeftMs != m_timeLeftShown) {
        hud.SetTimeLeft(m_timeLeftMs);
        m_timeLeftShown = m_timeLeftMs;
    }
    if (m_bonusLeftMs != m_bonusLeftShown) {
        hud.SetBonusTimeLeft(m_bonusLeftMs);
        m_bonusLeftShown = m_bonusLeftMs;
    }
}

void LevelClock::AddBonusSeconds(int32_t seconds)
{
    const float ms = static_cast<float>(seconds) * 1000.0f;
    m_limitMs = std::min(m_limitMs + ms, kMaxLimitMs);
    m_bonusLimitMs = std::min(m_bonusLimitMs + ms, kMaxLimitMs);
}

void LevelClock::DeductTime(int32_t seconds)
{
    const float ms = static_cast<float>(seconds) * 1000.0f;
    m_limitMs = std::max(m_limitMs - ms, 0.0f);
    m_bonusLimitMs = std::max(m_bonusLimitMs - ms, 0.0f);
}
