#pragma once
#include "Glowmarsh/objects/player/HeroControls.h"
#include "torvStatic/Maths/Vector3.h"

// How the hero moves: speed and heading from the controls, the jump's rise, gravity,
// knock-backs, and the support the collision pass reports. Rates are per second and
// every step takes dt = 1 / frames per second; the caller passes a sane dt.
class HeroMotion final {
public:
    static constexpr float kBaseTopSpeed = 4.5f;
    static constexpr float kRunFactor = 1.8f;
    static constexpr float kTopTurnRate = 10.0f;
    static constexpr float kJumpHeight = 1.85f;
    static constexpr float kRestingFallSpeed = 0.001f;  // units per frame
    static constexpr float kMaxFallPerSecond = 18.75f;
    static constexpr uint8_t kRunMode = 80;
    static constexpr uint8_t kWalkMode = 81;

    // Heading in degrees; the facing is (0, 0, -1) turned by it about the vertical axis.
    void SetHeading(float degrees);
    void Turn(float degrees);
    // Forward and Backward let go: the speed dies away.
    void Decay(const HeroWishes& wishes, float dt);
    // The controls table of modes 1 and 2, on the ground or in the air.
    void Steer(const HeroWishes& wishes, bool grounded, float dt);
    // On the ground with Forward held: the run or walk top speed.
    void ApplyMovementMode(const HeroWishes& wishes);
    // In the air, in run mode, the run speed fades.
    void AirDrag(float dt);
    // world += facing x speed x dt.
    void Step(float dt);

    // The airborne branch's growing fall speed.
    void Accelerate(float fps);
    // The landing frame: the drop since take-off (0..25) is returned.
    float Land(float y);
    // Starts a jump on the next rise; false while one runs.
    bool StartJump();
    // One frame of the rise; true on the take-off frame (the jump sound plays then).
    bool Rise(float fps);
    // Gravity, when the collision pass turned it on; alphaOpaque: a tinted (dying)
    // hero does not begin a fall.
    void Fall(bool alphaOpaque);
    // Decay of a knock-back and its step.
    void Drift(float dt);
    // A knock-back of `speed` units per second along the facing, or against it.
    void Push(bool backwards, float speed);
    void AddPush(const Vector3& velocity) { m_push = m_push + velocity; }
    void StopPush() { m_push = Vector3(); }

    Vector3 world;               // the feet, as the movement integrates them
    float speed = 0.0f;          // units per second along the facing
    float topSpeed = kBaseTopSpeed;
    float baseTopSpeed = kBaseTopSpeed;
    float heading = 0.0f;        // degrees
    float turnRate = 0.0f;
    float topTurnRate = kTopTurnRate;
    Vector3 facing{0.0f, 0.0f, -1.0f};
    Vector3 step;
    uint8_t movementMode = kRunMode;

    bool jumping = false;
    float jumpPhase = 0.0f;      // radians, 0 .. pi/2
    float lastJumpStep = 0.0f;
    float jumpHeight = kJumpHeight;

    float fallSpeed = kRestingFallSpeed;
    float fallDistance = 0.0f;
    bool airborne = true;
    float takeOffHeight = 0.0f;
    float landingHeight = 0.0f;
    bool gravity = false;        // written by the collision pass
    bool onSurface = false;      // likewise

    const Vector3& PushVelocity() const { return m_push; }
    bool PushedBefore() const { return m_pushedBefore; }

private:
    void Accelerate(float target, float rate, float dt);

    Vector3 m_push;
    bool m_pushedBefore = false;
};
