/*
 * Plays a file through one open stream: Load opens it, Play puts it on a mixer channel and
 * FreeData closes it. Pause, volume and pan go to that channel, while the play mode and Stop
 * address the stream itself.
 */
#include "torvStatic/Sound/SoundStream.h"

#include "Platform/SoundMixer.h"

void SoundStream::FreeData() { m_stream.Close(); }

bool SoundStream::Load(std::string_view path, std::string_view name)
{
    if (!m_stream.Open(path))
        return false;
    // Names are stored only after a successful open, so a failed load leaves the earlier ones.
    StoreNames(path, name);
    return true;
}

void SoundStream::SetMute(bool muted)
{
    if (m_mixer->SetMute(m_channel, muted))
        m_muted = muted;
}

void SoundStream::Pause()
{
    if (m_mixer->IsPlaying(m_channel))
        m_mixer->SetPaused(m_channel, true);
}

void SoundStream::Play()
{
    m_channel = m_stream.IsOpen() ? m_mixer->PlayStream(m_stream) : kNoChannel;
}

void SoundStream::Resume() { m_mixer->SetPaused(m_channel, false); }

void SoundStream::Stop() { m_mixer->StopSource(m_stream); }

void SoundStream::SetVolume(float percent)
{
    StoreVolume(percent);
    m_mixer->SetVolume(m_channel, ToMixerVolume(m_volume));
}

void SoundStream::SetPan(float pan)
{
    m_pan = pan;
    m_mixer->SetPan(m_channel, ToMixerPan(pan));
}

void SoundStream::SetPlayMode(uint8_t mode)
{
    // An unlisted mode is recorded but leaves the stream's looping alone: 3 after 2 still loops.
    m_playMode = mode;
    if (mode == 1)
        m_stream.SetLoopMode(LoopMode::Off);
    else if (mode == 2)
        m_stream.SetLoopMode(LoopMode::Normal);
    else if (mode == 5)
        m_stream.SetLoopMode(LoopMode::BackAndForth);
}

bool SoundStream::IsPlaying() const { return HasChannel() && m_mixer->IsPlaying(m_channel); }
