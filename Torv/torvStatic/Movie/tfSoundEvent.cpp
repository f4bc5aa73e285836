#include "torvStatic/Movie/tfSoundEvent.h"

#include "torvStatic/Sound/SoundManager.h"

// Without a sound of its own the event stays silent: the volume call acts on the
// manager's current sound, which would then be another object's.
void tfSoundEvent::Render(uint8_t paused, int, int, FrameRateController&, Texman&, SoundManager& sounds)
{
    if (m_soundId == 0)
        return;
    if (paused)
        sounds.PauseSound(m_soundId);
    else
        sounds.ResumeSound(m_soundId);
    if (m_playMode == SOUND_EVENT_PLAY_ONCE) {
        if (m_played == 0) {
            sounds.PlaySound(m_soundId);
            sounds.SetCurrentVolume(m_volume);
            m_played = 1;
        }
    } else if (m_playMode == SOUND_EVENT_PLAY_LOOP && !sounds.IsSoundPlaying(m_soundId)) {
        sounds.PlaySound(m_soundId);
        sounds.SetCurrentVolume(m_volume);
    }
}

// The whole sound goes back, not just its data: every load of a movie creates its
// sounds anew, and entries left behind would pile up in the manager.
void tfSoundEvent::ReleaseResources(Texman&, SoundManager& sounds)
{
    if (m_soundId != 0)
        sounds.ReleaseSound(m_soundId);
    m_soundId = 0;
}

void tfSoundEvent::CreateSound(SoundManager& sounds, int type)
{
    m_soundId = sounds.CreateNamedSound(m_name, type);
}

void tfSoundEvent::LoadSound(SoundManager& sounds, std::string_view path) const
{
    if (m_soundId != 0 && sounds.SelectSound(m_soundId))
        sounds.LoadCurrent(path);
}
