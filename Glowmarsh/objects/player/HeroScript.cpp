/*
 * Carries out the scripted glide, turn and walk or run, one frame at a time. The starting methods
 * store the ends of a move and set its flag; Step then advances whichever moves are flagged, and
 * each clears its own flag on arrival. Glide and walk share the same start and target, so starting
 * one also redirects the other if it is still running. Position and the motion's world position
 * are written together to keep them equal.
 */
#include "Glowmarsh/objects/player/HeroScript.h"

#include "Glowmarsh/objects/player/HeroBody.h"
#include "Glowmarsh/objects/player/HeroMotion.h"
#include "torvStatic/Maths/CosineEase.h"

namespace {

// 0 at the start, 1 at the end, slow at both; a duration of 0 or less is already over.
float Ease(float elapsedMs, float durationMs)
{
    // This also keeps the division below away from a zero duration.
    if (durationMs <= 0.0f)
        return 1.0f;
    return CosineEase::Factor(elapsedMs / durationMs);
}

constexpr float kArrived = 0.0125f;
constexpr float kStopDistance = 0.2f;
constexpr float kRunWalkFactor = 0.66f;

}  // namespace

void HeroScript::GlideTo(const Vector3& from, const Vector3& to, float ms)
{
    m_start = from;
    m_target = to;
    m_durationMs = ms;
    m_elapsedMs = 0.0f;
    m_gliding = true;
}

void HeroScript::TurnTo(float fromHeading, float toHeading, float ms)
{
    m_startHeading = fromHeading;
    m_targetHeading = toHeading;
    m_turnMs = ms;
    m_turning = true;
    m_turnClock.Start();
}

void HeroScript::WalkTo(const Vector3& from, const Vector3& to, float /*ms: stored by the design, never used*/,
                        bool run)
{
    m_start = from;
    m_target = to;
    // Setting both flags lets a new walk replace a run in progress, and the other way round.
    m_walking = !run;
    m_running = run;
    (run ? m_runClock : m_walkClock).Start();
}

void HeroScript::Pause()
{
    m_turnClock.Pause();
    m_walkClock.Pause();
    m_runClock.Pause();
}

void HeroScript::Resume()
{
    m_turnClock.Resume();
    m_walkClock.Resume();
    m_runClock.Resume();
}

void HeroScript::Step(HeroMotion& motion, HeroBody& body, Vector3& position, float fps)
{
    if (m_gliding)
        StepGlide(motion, position, fps);
    if (m_turning)
        StepTurn(motion);
    if (m_walking || m_running)
        StepWalk(motion, body, position, fps);
}

void HeroScript::StepGlide(HeroMotion& motion, Vector3& position, float fps)
{
    // Glide time is counted in frames, 20 ms each at 50 fps, so it stands still whenever Step is
    // not called and needs no part in Pause.
    m_elapsedMs += 1000.0f / fps;
    const float e = Ease(m_elapsedMs, m_durationMs);
    if (m_target.x != kKeep)
        position.x = m_start.x + (m_target.x - m_start.x) * e;
    position.y = m_start.y + (m_target.y - m_start.y) * e;
    if (m_target.z != kKeep)
        position.z = m_start.z + (m_target.z - m_start.z) * e;
    motion.world = position;
    if (m_elapsedMs >= m_durationMs) {
        // The end is set exactly, as the last eased step need not land on the target; a kept
        // coordinate stays as it is.
        m_gliding = false;
        if (m_target.x != kKeep)
            position.x = m_target.x;
        position.y = m_target.y;
        if (m_target.z != kKeep)
            position.z = m_target.z;
        m_start = position;
        motion.world = position;
        motion.airborne = false;
    }
}

void HeroScript::StepTurn(HeroMotion& motion)
{
    const float elapsed = static_cast<float>(m_turnClock.ElapsedMs());
    const float e = Ease(elapsed, m_turnMs);
    // The heading is blended as a plain number with no wrap: from 350 to 10 it passes down through
    // 180, not across 0.
    motion.SetHeading(m_startHeading + (m_targetHeading - m_startHeading) * e);
    if (elapsed >= m_turnMs || m_turnMs <= 0.0f) {
        m_turning = false;
        m_startHeading = m_targetHeading;
        motion.SetHeading(m_targetHeading);
    }
}

void HeroScript::StepWalk(HeroMotion& motion, HeroBody& body, Vector3& position, float fps)
{
    const Vector3 toTarget = m_target - position;
    const float d = toTarget.Length();
    Vector3 direction = toTarget;
    // The direction is used only while the distance is above kArrived, so a zero-length vector
    // never moves the hero.
    direction.Normalise();
    const float top = m_running ? motion.baseTopSpeed * kRunWalkFactor : motion.topSpeed;
    if (motion.speed == 0.0f && d > 0.0f)
        body.StartScriptedWalk(m_running);
    // Speed builds up only until it passes a third of the top speed, then holds. At 50 fps each
    // frame adds top / 37.5, so that takes 13 frames from rest.
    if (motion.speed < top / 3.0f)
        motion.speed += top / (0.75f * fps);
    if (d > kArrived) {
        if (d >= kStopDistance) {
            body.KeepScriptedWalk(m_running);
        } else {
            body.StopScriptedWalk(m_running);
            // Inside the stop distance the speed shrinks with what is left: 0.8 of a third of the
            // top speed at 0.2, and 0.4 of it at 0.1.
            motion.speed = top / 3.0f * d * 4.0f;
        }
        position = position + direction * (motion.speed / fps);
        motion.world = position;
        return;
    }
    // Close enough counts as arrived: the hero is put on the target and its speed set to 0, so
    // that the next walk starts its animation afresh.
    m_walking = false;
    m_running = false;
    m_start = m_target;
    position = m_target;
    motion.world = position;
    motion.speed = 0.0f;
}
