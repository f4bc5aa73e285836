#include "Glowmarsh/objects/player/LevelClock.h"

#include <algorithm>

#include "Glowmarsh/objects/player/InGameGUI.h"

// The limit is read as an unsigned value, as the level's header gives it; the shown
// value one above forces the HUD to show the new time.
void LevelClock::SetTimeLimit(int32_t ms)
{
    m_timeLeftMs = ms;
    m_limitMs = static_cast<float>(static_cast<uint32_t>(ms));
    m_timeLeftShown = ms + 1;
}

void LevelClock::SetBonusTimeLimit(int32_t ms)
{
    m_bonusLeftMs = ms;
    m_bonusLimitMs = static_cast<float>(static_cast<uint32_t>(ms));
    m_bonusLeftShown = ms + 1;
}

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
    const int32_t left = static_cast<int32_t>(m_limitMs - m_elapsedMs);
    if (left == m_timeLeftMs)
        return;
    m_timeLeftMs = left;
    m_bonusLeftMs = std::max(static_cast<int32_t>(m_bonusLimitMs - m_elapsedMs), 0);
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
