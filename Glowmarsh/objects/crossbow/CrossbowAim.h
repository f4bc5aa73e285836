#pragma once
#include "torvStatic/Maths/Vector3.h"

// How one mounted crossbow handles: the pitch it starts at and may reach, how fast a
// held side speeds the turn up and a released one slows it down, and how high its
// elevation vector points at the start.
struct CrossbowTuning {
    float startPitch = 0.0f;
    float maxPitch = 0.0f;
    float rampUp = 0.0f;    // turning speed gained a second while a side is held
    float rampDown = 0.0f;  // lost a second once let go
    float startRise = 0.0f;  // the elevation vector's y at the start
    float startSpeed = 0.0f;  // each side's turning speed before the first update
};

// Where a mounted crossbow points and where its spear flies, without models: the yaw
// turns up to 90 degrees a second at full speed, the speed ramping up while a side is
// held and back down when let go; the pitch tilts 10 degrees a second between 0 and
// the tuning's top; a shot leaves from the bow along the aim and flies 80 units a
// second until the owner stops it, then stays where it stopped. The bat attack's
// crossbow and the cavern crossbow each have their tuning row.
class CrossbowAim final {
public:
    // The bat attack's: starts tilted up, tilts to 40, ramps over 1.33 s both ways.
    static constexpr CrossbowTuning kBatAttack{.startPitch = 26.56f,
                                               .maxPitch = 40.0f,
                                               .rampUp = 0.75f,
                                               .rampDown = 0.75f,
                                               .startRise = 0.5f};
    // The cavern crossbow's: starts level, tilts to 60, full speed within 2 s, stops
    // within 1.
    static constexpr CrossbowTuning kCavern{.startPitch = 0.0f,
                                            .maxPitch = 60.0f,
                                            .rampUp = 0.5f,
                                            .rampDown = 1.0f,
                                            .startRise = 0.0f,
                                            .startSpeed = 0.01f};
    static constexpr float kTurnRate = 90.0f;   // degrees a second at full speed
    static constexpr float kTiltRate = 10.0f;   // degrees a second
    static constexpr float kSpearSpeed = 80.0f;
    static constexpr float kBowHeight = 1.139f;
    static constexpr float kBowReach = 2.4775f;

    explicit CrossbowAim(const CrossbowTuning& tuning);

    // Ready at `heading` with the yaw at `yaw`, tilted to the start pitch.
    void Mount(float heading, float yaw);
    void Mount(float heading) { Mount(heading, heading); }
    void SetYaw(float yaw) { m_yaw = yaw; }
    // One update of the two turning speeds; true while a held side turns the bow (the
    // turning sound). `ramps` is false while the game is idle (speeds only fall).
    bool Turn(bool left, bool right, bool ramps, float fps);
    // One update of the pitch; true when it moved (the turning sound).
    bool Tilt(bool up, bool down, float fps);
    // A shot from the crossbow at `at`, along the aim as it is now.
    void Fire(const Vector3& at);
    void FlySpear(float fps) { m_spear = m_spear + m_direction * (kSpearSpeed / fps); }

    const CrossbowTuning& Tuning() const { return m_tuning; }
    float Yaw() const { return m_yaw; }
    float Pitch() const { return m_pitch; }
    const Vector3& Aim() const { return m_aim; }
    const Vector3& PitchVector() const { return m_pitchVector; }
    float LeftSpeed() const { return m_leftSpeed; }
    float RightSpeed() const { return m_rightSpeed; }
    const Vector3& Spear() const { return m_spear; }
    const Vector3& SpearDirection() const { return m_direction; }
    float ShotYaw() const { return m_shotYaw; }
    float ShotPitch() const { return m_shotPitch; }
    // Where a shot fired now would leave from, and along what.
    Vector3 ShotStart(const Vector3& at) const;
    Vector3 ShotDirection() const;

private:
    CrossbowTuning m_tuning;
    float m_yaw = 0.0f;
    float m_pitch;
    Vector3 m_aim{0.0f, 0.0f, -1.0f};
    Vector3 m_pitchVector;
    float m_leftSpeed;
    float m_rightSpeed;
    Vector3 m_spear{0.0f, kBowHeight, -kBowReach};
    Vector3 m_direction;
    float m_shotYaw = 0.0f;
    float m_shotPitch = 0.0f;
};
