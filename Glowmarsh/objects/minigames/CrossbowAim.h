#pragma once
#include "torvStatic/Maths/Vector3.h"

// Where the bat attack's crossbow points and where its spear flies, without models:
// the yaw turns up to 90 degrees a second with a speed that ramps up over 1.33 s while
// a side is held and back down when let go; the pitch tilts 10 degrees a second
// between 0 and 40; a shot leaves from the bow along the aim and flies 80 units a
// second until the reload time is over, then stays where it stopped (it still strikes).
class CrossbowAim final {
public:
    static constexpr float kStartPitch = 26.56f;
    static constexpr float kMaxPitch = 40.0f;
    static constexpr float kTurnRate = 90.0f;   // degrees a second at full speed
    static constexpr float kRampRate = 0.75f;   // speed a second
    static constexpr float kTiltRate = 10.0f;   // degrees a second
    static constexpr float kSpearSpeed = 80.0f;
    static constexpr float kBowHeight = 1.139f;
    static constexpr float kBowReach = 2.4775f;

    // Ready at the crossbow's heading, tilted up to the start pitch.
    void Mount(float heading);
    void SetYaw(float yaw) { m_yaw = yaw; }
    // One update of the two turning speeds; true while a held side turns the bow (the
    // turning sound). `ramps` is false while the game is idle (speeds only fall).
    bool Turn(bool left, bool right, bool ramps, float fps);
    // One update of the pitch; true when it moved (the turning sound).
    bool Tilt(bool up, bool down, float fps);
    // A shot from the crossbow at `at`, along the aim as it is now.
    void Fire(const Vector3& at);
    void FlySpear(float fps) { m_spear = m_spear + m_direction * (kSpearSpeed / fps); }

    float Yaw() const { return m_yaw; }
    float Pitch() const { return m_pitch; }
    const Vector3& Aim() const { return m_aim; }
    const Vector3& PitchVector() const { return m_pitchVector; }
    const Vector3& Spear() const { return m_spear; }
    const Vector3& SpearDirection() const { return m_direction; }
    float ShotYaw() const { return m_shotYaw; }
    float ShotPitch() const { return m_shotPitch; }
    // Where a shot fired now would leave from, and along what.
    Vector3 ShotStart(const Vector3& at) const;
    Vector3 ShotDirection() const;

private:
    float m_yaw = 0.0f;
    float m_pitch = kStartPitch;
    Vector3 m_aim{0.0f, 0.0f, -1.0f};
    Vector3 m_pitchVector{0.0f, 0.5f, -1.0f};
    float m_leftSpeed = 0.0f;
    float m_rightSpeed = 0.0f;
    Vector3 m_spear{0.0f, kBowHeight, -kBowReach};
    Vector3 m_direction;
    float m_shotYaw = 0.0f;
    float m_shotPitch = 0.0f;
};
