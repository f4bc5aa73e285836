/*
 * Passes a sample's playback and settings on to the mixer through m_channel, which PlayClip
 * replaces with the channel of each new play. The setters also record the value in the object, so
 * it outlives the channel it was sent to. The three protected channel helpers report by their
 * result whether there was a channel to act on.
 */
#include "torvStatic/Sound/SoundSample.h"

#include "Platform/SoundMixer.h"

namespace {

// Play modes 1, 2 and 5; any other mode is kept but changes nothing on the channel.
bool LoopModeOf(uint8_t mode, LoopMode& loop)
{
    switch (mode) {
    case 1: loop = LoopMode::Off; return true;
    case 2: loop = LoopMode::Normal; return true;
    case 5: loop = LoopMode::BackAndForth; return true;
    default: return false;
    }
}

}  // namespace

void SoundSample::FreeData()
{
    // Playback is ended first, while the clip's data still exists.
    Stop();
    m_clip.Free();
}

void SoundSample::SetMute(bool muted)
{
    // The flag changes only when the mixer accepts the call, so m_muted records what was really
    // applied.
    if (HasChannel() && m_mixer->SetMute(m_channel, muted))
        m_muted = muted;
}

void SoundSample::SetVolume(float percent)
{
    if (!HasChannel())
        return;
    StoreVolume(percent);
    m_mixer->SetVolume(m_channel, ToMixerVolume(m_volume));
}

void SoundSample::SetPan(float pan)
{
    m_pan = pan;
    m_mixer->SetPan(m_channel, ToMixerPan(pan));
}

void SoundSample::SetPlayMode(uint8_t mode)
{
    if (!HasChannel())
        return;
    m_playMode = mode;
    LoopMode loop = LoopMode::Off;
    if (LoopModeOf(mode, loop))
        m_mixer->SetLoopMode(m_channel, loop);
}

void SoundSample::SetPriority(uint8_t priority)
{
    if (!HasChannel())
        return;
    m_priority = priority;
    m_mixer->SetPriority(m_channel, priority);
}

bool SoundSample::IsPlaying() const { return HasChannel() && m_mixer->IsPlaying(m_channel); }

void SoundSample::PlayClip() { m_channel = m_mixer->PlayClip(m_clip); }

bool SoundSample::PauseChannel()
{
    if (!HasChannel() || !m_mixer->IsPlaying(m_channel))
        return false;
    m_mixer->SetPaused(m_channel, true);
    return true;
}

bool SoundSample::ResumeChannel()
{
    if (!HasChannel())
        return false;
    m_mixer->SetPaused(m_channel, false);
    return true;
}

bool SoundSample::StopChannel()
{
    if (!HasChannel())
        return false;
    // m_channel keeps its number here; the next PlayClip overwrites it.
    m_mixer->Stop(m_channel);
    return true;
}
