/*
 * Runs a flame through a repeating cycle and keeps its particles and two sounds in step with it.
 * The owner loads the sounds, lends an emitter, asks Loudness what the hero hears and passes the
 * answer to Step once a frame. Step moves the progress on, lights the flame when it passes 1 and
 * puts it out when the burn watch runs past the burn time; SetBurning carries both changes to the
 * emitter.
 */
#include "Glowmarsh/objects/obstacles/FireBurner.h"

#include <algorithm>

#include "Base/Content/ObstacleContent.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "torvStatic/Particles/ParticleSystem.h"
#include "torvStatic/Sound/SoundManager.h"

void FireBurner::SetInterval(float ms)
{
    // Step divides by the interval, so 0 and below are refused; a NaN fails the comparison too.
    if (ms > 0.0f)
        m_intervalMs = ms;
}

void FireBurner::SetBurning(bool burning)
{
    m_burning = burning;
    if (m_emitter)
        m_emitter->SetMaxParticles(burning ? kLitParticles : 0);
}

void FireBurner::LoadSounds(const EngineServices& services, std::string_view startName, std::string_view loopName)
{
    m_start.Load(services, startName, ObstacleContent::kBurnerStartFile, PieceSound::kPlayOnce);
    m_loop.Load(services, loopName, ObstacleContent::kBurnerLoopFile, PieceSound::kLoop);
}

void FireBurner::ReleaseSounds(const EngineServices& services)
{
    m_start.Release(services);
    m_loop.Release(services);
}

void FireBurner::StopSounds(SoundManager& sounds) const
{
    if (m_start.Id() != 0)
        sounds.StopSound(m_start.Id());
    if (m_loop.Id() != 0)
        sounds.StopSound(m_loop.Id());
}

void FireBurner::PauseClock(bool paused)
{
    if (paused)
        m_burnWatch.Pause();
    else
        m_burnWatch.Resume();
}

void FireBurner::Sound(const PieceSound& sound, bool startIt, float loudness, SoundManager& sounds) const
{
    if (sound.Id() == 0)
        return;
    if (startIt)
        sounds.PlaySound(sound.Id());
    sounds.SetSoundVolume(sound.Id(), loudness * kVolume);
}

BurnerStep FireBurner::Step(float fps, std::optional<float> loudness, SoundManager& sounds)
{
    BurnerStep step;
    // The frame rate is never 0 (see FrameRateController); the interval is above 0.
    m_progress += 1.0f / (fps * m_intervalMs * 0.001f);
    if (m_progress > 1.0f) {
        // Keeps the part beyond 1 so that the rhythm does not drift: at 60 fps and 2500 ms a step
        // adds 1 / 150, and a progress of 1.004 goes on from 0.004.
        m_progress -= 1.0f;
        m_burnWatch.Start();
        SetBurning(true);
        step.ignited = true;
    }
    if (m_progress > kWarningPart) {
        step.warning = true;
        if (loudness)
            Sound(m_start, !sounds.IsSoundPlaying(m_start.Id()), *loudness, sounds);
    }
    if (m_burning && loudness) {
        // The loop waits for the start sound to end; while the loop plays, only its volume is set
        // again.
        const bool quiet = !sounds.IsSoundPlaying(m_start.Id()) && !sounds.IsSoundPlaying(m_loop.Id());
        Sound(m_loop, quiet, *loudness, sounds);
    }
    // A flame lit by SetBurning alone has not restarted this watch, so an old reading puts it out
    // here at once.
    if (m_burnWatch.ElapsedMs() > m_burnTimeMs) {
        if (m_burning) {
            StopSounds(sounds);
            step.wentOut = true;
        }
        SetBurning(false);
    }
    return step;
}

std::optional<float> FireBurner::Loudness(BurnerVoice voice, const Vector3& point, float heading, const LevelHero* hero)
{
    if (!hero)
        return std::nullopt;
    float d = 0.0f;
    if (PathClamp::IsGridHeading(heading)) {
        d = point.DistanceTo(hero->GetPosition());
        if (!(d < kHearingRange))
            return std::nullopt;
    }
    switch (voice) {
    case BurnerVoice::PathBurner: return std::min(1.0f, 1.0f - 0.04f * d);
    // The two branches meet at 12.5, where 1 - 0.08 d is 0; at d 5 the jet gives 0.25 + 0.75 * 0.6
    // = 0.7.
    case BurnerVoice::HoverJet: return d < 12.5f ? std::min(1.0f, 0.25f + 0.75f * (1.0f - 0.08f * d)) : 0.25f;
    }
    return std::nullopt;
}
