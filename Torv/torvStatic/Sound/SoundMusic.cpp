/*
 * Passes playback to its own module song instead of the mixer channel helpers, and keeps the pause
 * and play flags itself.
 */
#include "torvStatic/Sound/SoundMusic.h"

bool SoundMusic::Load(std::string_view path, std::string_view name)
{
    if (!m_song.Load(path))
        return false;
    StoreNames(path, name);
    return true;
}

void SoundMusic::SetMute(bool muted) { m_song.SetVolume(muted ? 0 : ToMixerVolume(m_volume)); }

void SoundMusic::Pause()
{
    m_song.SetPaused(true);
    m_paused = true;
}

void SoundMusic::Resume()
{
    m_song.SetPaused(false);
    m_paused = false;
}

void SoundMusic::Stop()
{
    m_song.Stop();
    m_playing = false;
}

void SoundMusic::SetVolume(float percent)
{
    StoreVolume(percent);
    m_song.SetVolume(ToMixerVolume(m_volume));
}

void SoundMusic::SetPlayMode(uint8_t mode)
{
    m_playMode = mode;
    // Another mode is stored for GetPlayMode(), but the song keeps its earlier looping.
    if (mode == 1 || mode == 2)
        m_song.SetLooping(mode == 2);
}
