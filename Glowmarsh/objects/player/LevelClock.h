#pragma once
#include <cstdint>

class InGameGUI;

// The level's clock, kept by the hero: the time limit and the bonus time limit (both
// with the loader's 4000 ms lead-in), the time left and the bonus time left as the
// game clock runs on, and what the HUD last showed of each.
//
// The clock reads the game clock, which stands still while the game is paused; the
// time left is recomputed only on the frames the hero runs (not while its own pause
// holds it).
class LevelClock final {
public:
    static constexpr float kMaxLimitMs = 5999000.0f;

    void SetTimeLimit(int32_t ms);
    void SetBonusTimeLimit(int32_t ms);
    void Start(double nowMs);
    // A frame: the time left from the game clock, and the bonus time left with it
    // whenever the time left changed. May go below 0.
    void Step(double nowMs);
    // The clocks the HUD has not shown yet.
    void FeedHud(InGameGUI& hud);

    // Seconds gained add to both limits (at most 99:59); seconds lost take from both
    // (never below 0).
    void AddBonusSeconds(int32_t seconds);
    void DeductTime(int32_t seconds);

    bool IsRunning() const { return m_running; }
    int32_t ElapsedMs() const { return static_cast<int32_t>(m_elapsedMs); }
    int32_t TimeLimitMs() const;
    int32_t BonusLimitMs() const;
    int32_t TimeLeftMs() const { return m_timeLeftMs; }
    int32_t BonusLeftMs() const { return m_bonusLeftMs; }

private:
    float m_limitMs = 301000.0f;
    float m_bonusLimitMs = 151000.0f;
    float m_elapsedMs = 0.0f;
    bool m_running = true;
    float m_startMs = 0.0f;
    int32_t m_timeLeftMs = 86400000;
    int32_t m_timeLeftShown = 0;
    int32_t m_bonusLeftMs = 86400000;
    int32_t m_bonusLeftShown = 0;
};
