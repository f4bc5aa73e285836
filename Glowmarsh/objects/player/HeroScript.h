#pragma once
#include "torvStatic/Runtime/Stopwatch.h"
#include "torvStatic/Maths/Vector3.h"

class HeroBody;
class HeroMotion;

// The scripted moves a level or the game flow gives the hero: a glide (eased, through
// walls and air), a turn to a heading, a walk and a run to a point. A duration of 0
// or less ends a glide or a turn on its target at the next step.
class HeroScript final {
public:
    // A target coordinate of exactly this value is kept where it is by a glide.
    static constexpr float kKeep = -9999.9f;

    void GlideTo(const Vector3& from, const Vector3& to, float ms);
    void TurnTo(float fromHeading, float toHeading, float ms);
    void WalkTo(const Vector3& from, const Vector3& to, float ms, bool run);
    void StopGlide() { m_gliding = false; }
    void StopTurn() { m_turning = false; }
    void StopWalk() { m_walking = m_running = false; }
    bool IsGliding() const { return m_gliding; }
    bool IsTurning() const { return m_turning; }
    bool IsWalking() const { return m_walking || m_running; }
    // One frame of every move that runs. `position` is the hero's object position,
    // which a glide and a walk set along with the motion's world position.
    void Step(HeroMotion& motion, HeroBody& body, Vector3& position, float fps);
    // The turn and walk clocks stop with the hero's pause.
    void Pause();
    void Resume();

private:
    void StepGlide(HeroMotion& motion, Vector3& position, float fps);
    void StepTurn(HeroMotion& motion);
    void StepWalk(HeroMotion& motion, HeroBody& body, Vector3& position, float fps);

    bool m_gliding = false;
    Vector3 m_target;
    Vector3 m_start;
    float m_durationMs = 0.0f;
    float m_elapsedMs = 0.0f;

    bool m_turning = false;
    float m_targetHeading = 0.0f;
    float m_startHeading = 0.0f;
    float m_turnMs = 0.0f;
    Stopwatch m_turnClock;

    bool m_walking = false;
    bool m_running = false;
    Stopwatch m_walkClock;
    Stopwatch m_runClock;
};
