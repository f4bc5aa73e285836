#include "Glowmarsh/objects/player/HeroMotion.h"

#include <algorithm>
#include <cmath>

#include "Glowmarsh/objects/piece/Angles.h"

namespace {

constexpr float kBackwardSpeed = -175.0f;  // per second, times dt: a frame-rate-bound figure
constexpr float kJoystickBackward = -150.0f;
constexpr float kJoystickTurn = 12.5f;

// A per-frame factor of a decay: at a very low frame rate the step would overshoot
// zero and turn the decay into growth, so it stops at zero instead.
float Fade(float factor)
{
    return std::max(factor, 0.0f);
}

// One component of a knock-back after a frame: strong pushes brake by a constant,
// weak ones by a factor.
float Damp(float v, float strong, float weak, float dt)
{
    const float factor = std::fabs(v) >= 1.0f ? 1.0f - std::fabs(strong / v * dt) : 1.0f - weak * dt;
    return v * Fade(factor);
}

}  // namespace

void HeroMotion::SetHeading(float degrees)
{
    heading = degrees;
    facing = Vector3(0.0f, 0.0f, -1.0f).RotatedY(degrees);
}

void HeroMotion::Turn(float degrees)
{
    heading += degrees;
    facing.RotateY(degrees);
}

void HeroMotion::Decay(const HeroWishes& wishes, float dt)
{
    if (speed != 0.0f && !wishes.forward && !wishes.backward)
        speed *= Fade(1.0f - 15.0f * dt);
}

void HeroMotion::Accelerate(float target, float rate, float dt)
{
    speed += (target - speed) * rate * dt;
    speed = std::min(speed, target);
}

void HeroMotion::Steer(const HeroWishes& wishes, bool grounded, float dt)
{
    if (wishes.joystick) {
        const float a = wishes.forwardAxis;
        if (a < 0.0f && speed < topSpeed) {
            speed += a * -10.0f * (topSpeed - speed) * dt;
            speed = std::min(speed, topSpeed);
        } else if (a > 0.0f) {
            speed = a * kJoystickBackward * dt;
        }
        const float b = wishes.turnAxis;
        if (b < 0.0f) {
            turnRate = std::min(-b * topTurnRate, topTurnRate);
            Turn(b * -kJoystickTurn * dt * turnRate);
        } else if (b > 0.0f) {
            turnRate = std::min(b * topTurnRate, topTurnRate);
            Turn(-(b * kJoystickTurn * dt * turnRate));
        }
        return;
    }
    if (wishes.forward) {
        if (grounded && speed < topSpeed)
            Accelerate(topSpeed, 7.5f, dt);
        else if (!grounded)
            Accelerate(topSpeed, 9.0f, dt);
    }
    if (wishes.backward)
        speed = kBackwardSpeed * dt;
    // On the ground the turn rate reaches its top at once; in the air it builds up.
    const float gain = grounded ? 10.0f : 10.0f * dt;
    if (wishes.turnLeft) {
        turnRate = std::min(turnRate + (topTurnRate - turnRate) * gain, topTurnRate);
        Turn(turnRate * 10.0f * dt);
    }
    if (wishes.turnRight) {
        turnRate = std::min(turnRate + (topTurnRate - turnRate) * gain, topTurnRate);
        Turn(-turnRate * 10.0f * dt);
    }
}

void HeroMotion::ApplyMovementMode(const HeroWishes& wishes)
{
    if (!wishes.forward)
        return;
    if (movementMode == kRunMode) {
        topSpeed = kRunFactor * baseTopSpeed;
    } else {
        topSpeed = baseTopSpeed;
        speed = baseTopSpeed;
    }
}

void HeroMotion::AirDrag(float dt)
{
    if (movementMode == kRunMode)
        speed *= Fade(1.0f - 0.85f * 9.0f * dt);
}

void HeroMotion::Step(float dt)
{
    step = facing * (speed * dt);
    world = world + step;
}

void HeroMotion::Accelerate(float fps)
{
    fallSpeed = std::min(fallSpeed * (1.0f + 6.0f / fps), kMaxFallPerSecond / fps);
}

float HeroMotion::Land(float y)
{
    landingHeight = y;
    fallDistance = std::clamp(takeOffHeight - y, 0.0f, 25.0f);
    fallSpeed = kRestingFallSpeed;
    airborne = false;
    return fallDistance;
}

bool HeroMotion::StartJump()
{
    if (jumping)
        return false;
    jumping = true;
    jumpPhase = 0.0f;
    return true;
}

bool HeroMotion::Rise(float fps)
{
    if (!jumping)
        return false;
    const bool takeOff = jumpPhase == 0.0f;
    if (takeOff) {
        takeOffHeight = world.y;
        airborne = true;
    }
    lastJumpStep = 2.0f * jumpHeight * (std::sin(jumpPhase) - std::sin(jumpPhase - 2.0f / fps));
    world.y += lastJumpStep;
    jumpPhase += Angles::kPi / fps;
    // Half a second of rise at any rate: the phase reaches a quarter turn after fps/2
    // frames, give or take the rounding of the sum.
    if (jumpPhase >= Angles::kPi / 2.0f - 1e-4f) {
        jumpPhase = 0.0f;
        jumping = false;
    }
    return takeOff;
}

void HeroMotion::Fall(bool alphaOpaque)
{
    if (!gravity || jumping)
        return;
    if (!airborne && fallSpeed > kRestingFallSpeed && alphaOpaque) {
        takeOffHeight = world.y;
        airborne = true;
    }
    world.y -= fallSpeed;
}

void HeroMotion::Drift(float dt)
{
    if (!gravity || (m_push.x == 0.0f && m_push.y == 0.0f && m_push.z == 0.0f))
        return;
    if (onSurface) {
        m_push.x = Damp(m_push.x, 20.0f, 10.0f, dt);
        m_push.z = Damp(m_push.z, 20.0f, 10.0f, dt);
        m_push.y *= Fade(1.0f - 25.0f * dt);
    } else {
        m_push.x = Damp(m_push.x, 2.0f, 1.0f, dt);
        m_push.y = Damp(m_push.y, 2.0f, 1.0f, dt);
        m_push.z = Damp(m_push.z, 2.0f, 1.0f, dt);
    }
    world = world + m_push * dt;
}

void HeroMotion::Push(bool backwards, float pushSpeed)
{
    const Vector3 direction = backwards ? facing.RotatedY(180.0) : facing;
    m_push = direction * pushSpeed;
    m_pushedBefore = true;
}
