#pragma once
#include <cstdint>

#include "Glowmarsh/objects/obstacles/HazardDamage.h"
#include "Glowmarsh/objects/obstacles/HoverPad.h"

// A hover pad (level type 1059) with a hammer hung from its middle. Started, the hammer
// swings like a pendulum through 270 degrees in the pad's own x-y plane; its head hurts
// a hero it touches (25, or 100 on the harder difficulties), at most once every 400 ms.
// It whooshes while on its way up and down, near the hero.
//
// States: 2180 on (stored), 2181 the default and 2183 stop the swing, 2182 starts it.
class HoverHammerObstacle final : public HoverPad {
public:
    static constexpr int32_t kOnState = 2180;
    static constexpr int32_t kOffState = 2181;
    static constexpr int32_t kSwingState = 2182;
    static constexpr int32_t kStopState = 2183;
    static constexpr float kDefaultSpeed = 0.1f;
    static constexpr float kSwingRate = 180.0f;  // phase degrees a second at speed 1
    static constexpr float kHeadReach = 4.25f;   // the hit points' distance from the pivot
    static constexpr float kHitRadius = 1.0f;
    static constexpr float kDamagePeriodMs = 400.0f;
    static constexpr HazardDamage kDamage{25.0f, 100.0f, 100.0f};

    HoverHammerObstacle();

    // A speed below 0 is refused; the default stays.
    void SetSwingSpeed(float speed);
    void StartSwing();
    void StopSwing();

    float SwingSpeed() const { return m_speed; }
    float Phase() const { return m_phase; }
    float HammerAngle() const { return m_angle; }
    bool IsSwinging() const { return m_swinging; }
    const Vector3& HitPointA() const { return m_hitA; }
    const Vector3& HitPointB() const { return m_hitB; }
    // The hammer's angle at a swing phase (degrees): -135 at 0, straight down at 45.
    static float AngleAt(float phase);
    // The two points of the head at an angle for a pad at (x, y, z) and a heading of 0,
    // 90, 180 or 270 (at any other heading the pad's x axis is taken as at 0).
    static void HeadPoints(const Vector3& pad, float heading, float angle, Vector3& a, Vector3& b);

protected:
    void OnStateChanged(int32_t previous) override;
    bool HandleClassMessage(const GameMessage& message) override;
    void LoadHazard(const EngineServices& services) override;
    void LoadHazardSounds(const EngineServices& services) override;
    void UpdateHazard(const EngineServices& services) override;
    void DrawHazard(const EngineServices& services) override;
    void ReleaseHazard(const EngineServices& services) override;

private:
    bool HeroHit() const;
    void Swish(SoundManager& sounds) const;

    float m_speed = kDefaultSpeed;
    float m_phase = 0.0f;
    float m_angle = 0.0f;
    bool m_swinging = false;
    Vector3 m_hitA;
    Vector3 m_hitB;
    PieceModel m_hammer;
    PieceSound m_swish;
};
