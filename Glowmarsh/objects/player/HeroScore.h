#pragma once
#include <array>
#include <cstdint>
#include <cstddef>
#include <string_view>

#include "Glowmarsh/core/MovieNames.h"

struct SessionResult;  // Handover: the level result file score.tmp

// The player's points and the level's score: the points total (carried in by the
// session request, then every credited award), awards waiting their second before
// they count, the counters the level score weighs, and the medal thresholds.
//
// Weights of the level score, per unit: time left 5 per second, bonus time left 10
// per second, Wumpets saved 1000, bats killed 100, lives lost -1000, opt-outs -2500,
// health items used -100, level points 1.
class HeroScore final {
public:
    static constexpr int32_t kMaxPoints = 9999999;
    static constexpr size_t kPending = 10;
    static constexpr int32_t kTimeWeight = 5;
    static constexpr int32_t kBonusWeight = 10;
    static constexpr int32_t kSavedWeight = 1000;
    static constexpr int32_t kBatWeight = 100;
    static constexpr int32_t kLifeWeight = -1000;
    static constexpr int32_t kOptOutWeight = -2500;
    static constexpr int32_t kItemWeight = -100;
    // The medal movies, the best first.
    static constexpr std::array<std::string_view, 4> kMedalMovies{MovieNames::kMedalGreen, MovieNames::kMedalGold,
                                                                  MovieNames::kMedalSilver, MovieNames::kMedalBronze};

    enum Threshold : size_t { Bronze, Silver, Gold, Green };

    // The total the session carries in, within what the HUD's seven digits show: a
    // mission whose scores sum below 0 starts from 0, as spending never goes lower.
    void SetPoints(int32_t points) { m_points = points < 0 ? 0 : points > kMaxPoints ? kMaxPoints : points; }
    void SetThreshold(Threshold medal, int32_t score) { m_thresholds[medal] = score; }
    int32_t ThresholdOf(Threshold medal) const { return m_thresholds[medal]; }

    // An award waits `delayMs` before it counts; a negative one counts as its size.
    // Returns the amount its pop-up shows (twice the size for a negative award). An
    // award still waiting in the ring's slot is credited at once rather than lost.
    int32_t Award(int32_t amount, double nowMs, float delayMs);
    // Credits every award whose time has come.
    void CreditDue(double nowMs);
    // Takes from the total (never below 0) and from the level's points (which may go
    // below 0).
    void Spend(int32_t amount);

    void AddSaved(int32_t count) { m_saved += count; }
    void AddBatKill() { ++m_batsKilled; }
    void AddOptOut() { ++m_optOuts; }
    void AddLifeLost() { ++m_livesLost; }
    void AddItemUsed() { ++m_itemsUsed; }

    // The level score for the time left at the win; kept for the win screen and the
    // result file.
    int32_t Settle(int32_t timeLeftMs, int32_t bonusLeftMs);
    // The medal movie the score earns by the thresholds, or empty.
    std::string_view MedalFor(int32_t score) const;
    // score.tmp: the time limit without the loader's 4000 ms lead-in.
    SessionResult Result(int32_t timeLimitMs, int32_t timeLeftMs) const;

    int32_t Points() const { return m_points; }
    int32_t LevelPoints() const { return m_levelPoints; }
    int32_t LevelScore() const { return m_levelScore; }
    int32_t Saved() const { return m_saved; }
    int32_t BatsKilled() const { return m_batsKilled; }
    int32_t OptOuts() const { return m_optOuts; }
    int32_t LivesLost() const { return m_livesLost; }
    int32_t ItemsUsed() const { return m_itemsUsed; }
    int32_t TimeLeftAtWinMs() const { return m_timeLeftAtWin; }
    int32_t BonusLeftAtWinMs() const { return m_bonusLeftAtWin; }
    // What the HUD's score last showed; an unshown change is served once.
    bool TakeChange(int32_t& points);

private:
    struct Pending {
        int32_t amount = 0;
        float dueMs = 0.0f;
    };
    void Credit(int32_t amount);

    int32_t m_points = 0;
    int32_t m_pointsShown = -1;
    std::array<Pending, kPending> m_pending{};
    size_t m_pendingIndex = 0;
    std::array<int32_t, 4> m_thresholds{9999999, 9999999, 9999999, 9999999};
    int32_t m_levelPoints = 0;
    int32_t m_saved = 0;
    int32_t m_batsKilled = 0;
    int32_t m_optOuts = 0;
    int32_t m_livesLost = 0;
    int32_t m_itemsUsed = 0;
    int32_t m_timeLeftAtWin = 0;
    int32_t m_bonusLeftAtWin = 0;
    int32_t m_levelScore = 0;
};
