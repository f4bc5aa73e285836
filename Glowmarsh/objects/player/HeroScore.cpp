/*
 * Keeps the player's points and works out the level's score. Award puts points in a ring of
 * waiting amounts, CreditDue moves those whose time has come into both totals, and TakeChange
 * hands a new total to the display. Settle weighs the counters and stores the level score that
 * Result later copies, so it has to run before Result.
 */
#include "Glowmarsh/objects/player/HeroScore.h"

#include <algorithm>
#include <cstdlib>

#include "Handover/SessionResult.h"

int32_t HeroScore::Award(int32_t amount, double nowMs, float delayMs)
{
    // The size of INT32_MIN does not fit an int32_t, so it is capped before std::abs could
    // overflow.
    const int32_t size = amount == INT32_MIN ? INT32_MAX : std::abs(amount);
    Pending& slot = m_pending[m_pendingIndex];
    // Ten awards can wait; an eleventh meets the oldest slot, which is paid early here.
    if (slot.amount > 0)
        Credit(slot.amount);
    slot = {size, static_cast<float>(nowMs) + delayMs};
    m_pendingIndex = (m_pendingIndex + 1) % m_pending.size();
    // An award of -50 credits 50 later but returns 100; the test keeps the doubling from
    // overflowing.
    return amount >= 0 ? amount : (size > INT32_MAX / 2 ? INT32_MAX : 2 * size);
}

void HeroScore::CreditDue(double nowMs)
{
    const float now = static_cast<float>(nowMs);
    for (Pending& pending : m_pending) {
        if (pending.amount <= 0 || !(pending.dueMs < now))
            continue;
        Credit(pending.amount);
        // A zero amount marks the slot as free, so neither this loop nor Award credits it again.
        pending.amount = 0;
    }
}

void HeroScore::Credit(int32_t amount)
{
    m_points = static_cast<int32_t>(std::min<int64_t>(int64_t{m_points} + amount, kMaxPoints));
    m_levelPoints = static_cast<int32_t>(std::min<int64_t>(int64_t{m_levelPoints} + amount, INT32_MAX));
}

void HeroScore::Spend(int32_t amount)
{
    m_points = static_cast<int32_t>(std::max<int64_t>(int64_t{m_points} - amount, 0));
    m_levelPoints = static_cast<int32_t>(std::clamp<int64_t>(int64_t{m_levelPoints} - amount, INT32_MIN, INT32_MAX));
}

int32_t HeroScore::Settle(int32_t timeLeftMs, int32_t bonusLeftMs)
{
    // For example 65999 ms left count as 65 s, which is 325 points; with 5 saved, 1 life lost and
    // 200 level points the score is 4525.
    m_timeLeftAtWin = timeLeftMs;
    m_bonusLeftAtWin = bonusLeftMs;
    // Integer divisions truncate toward zero, as the win screen's lines show them.
    const int64_t score = int64_t{m_itemsUsed} * kItemWeight + int64_t{timeLeftMs / 1000} * kTimeWeight +
                          int64_t{bonusLeftMs / 1000} * kBonusWeight + int64_t{m_livesLost} * kLifeWeight +
                          int64_t{m_optOuts} * kOptOutWeight + int64_t{m_batsKilled} * kBatWeight +
                          int64_t{m_saved} * kSavedWeight + m_levelPoints;
    m_levelScore = static_cast<int32_t>(std::clamp<int64_t>(score, INT32_MIN, INT32_MAX));
    return m_levelScore;
}

std::string_view HeroScore::MedalFor(int32_t score) const
{
    // This order must match kMedalMovies, best first, since one index serves both.
    const Threshold order[] = {Green, Gold, Silver, Bronze};
    for (size_t i = 0; i < kMedalMovies.size(); ++i)
        if (score >= m_thresholds[order[i]])
            return kMedalMovies[i];
    return {};
}

SessionResult HeroScore::Result(int32_t timeLimitMs, int32_t timeLeftMs) const
{
    SessionResult result;
    result.levelScore = m_levelScore;
    result.timeLimitMs = timeLimitMs - 4000;
    result.timeLeftMs = timeLeftMs;
    result.wumpetsSaved = m_saved;
    return result;
}

bool HeroScore::TakeChange(int32_t& points)
{
    // The shown value starts at -1, which the total never takes, so the first call reports even 0.
    if (m_points == m_pointsShown)
        return false;
    m_pointsShown = points = m_points;
    return true;
}
