#pragma once
#include <cstdint>

#include "Glowmarsh/objects/obstacles/HoverPad.h"
#include "Glowmarsh/objects/obstacles/StompCycle.h"
#include "Glowmarsh/objects/tiles/TileBox.h"

// A hover pad (level type 1060) with a winch from which a heavy rock drops and is
// hauled up again in the stomp cycle. A hero caught under the falling rock loses a
// life at once; one at the edge of its footprint is knocked away from the pad's centre
// plane and takes 20 (a hero with 20 health or less loses a life instead), at most
// once a second. Each stomp thuds, fading with distance.
//
// States: 2210 on and 2211 off are stored only (the rock goes on stomping), 2212 starts
// the cycle and 2213 stops it; a new pad holds 13951.
class HoverRockStompObstacle final : public HoverPad {
public:
    static constexpr int32_t kOnState = 2210;
    static constexpr int32_t kOffState = 2211;
    static constexpr int32_t kStompState = 2212;
    static constexpr int32_t kStopState = 2213;
    static constexpr int32_t kNewState = 13951;
    static constexpr float kKnockPeriodMs = 1000.0f;
    static constexpr float kKnockDamage = 20.0f;
    static constexpr float kStompRange = 75.0f;
    static constexpr float kRockDrop = 10.0f;  // the rock's origin below the pad

    // How a hazard reacts to the hero next Update.
    enum class Push : uint8_t { None, Back, Forward };

    HoverRockStompObstacle();

    void SetCycleTime(float seconds) { m_cycle.SetCycleTime(seconds); }
    void StartStomp() { m_cycle.Start(); }
    void StopStomp() { m_cycle.Stop(); }
    void MarkReactions() { m_reactionPending = true; }

    // The push the knock table gives a hero on one side of a pad's centre plane,
    // heading `heroHeading`: None for a pad off the four headings or a heading on none
    // of the table's intervals.
    static Push KnockPush(float padHeading, const Vector3& pad, const Vector3& hero, float heroHeading);

    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;

    const StompCycle& Cycle() const { return m_cycle; }
    StompCycle& Cycle() { return m_cycle; }
    const TileBox& PadBox() const { return m_padBox; }
    const TileBox& CrushBox() const { return m_crushBox; }
    const TileBox& KnockBox() const { return m_knockBox; }
    float StompDistance() const { return m_stompDistance; }
    bool LifeLostPending() const { return m_lifeLost; }
    Push PendingPush() const { return m_push; }
    // The stomps heard so far (a stomp sound started), for the level's watchers.
    int32_t StompsHeard() const { return m_stompsHeard; }

protected:
    void OnStateChanged(int32_t previous) override;
    bool HandleClassMessage(const GameMessage& message) override;
    void LoadHazard(const EngineServices& services) override;
    void LoadHazardSounds(const EngineServices& services) override;
    void UpdateHazard(const EngineServices& services) override;
    void DrawHazard(const EngineServices& services) override;
    void ReleaseHazard(const EngineServices& services) override;
    void TurnAttached(float polarDegrees, bool quarterTurn) override;

private:
    void Knock(const Vector3& hero);
    void React(const EngineServices& services);

    StompCycle m_cycle;
    TileBox m_padBox;
    TileBox m_crushBox;
    TileBox m_knockBox;
    float m_stompDistance = 0.0f;
    int32_t m_stompSound = 0;
    int32_t m_stompsHeard = 0;
    bool m_reactionPending = false;
    bool m_lifeLost = false;
    Push m_push = Push::None;
    bool m_damagePending = false;
    Stopwatch m_knockWatch;  // never started: the first knock counts at once
};
