/*
 * Plays a named sound when the hero is inside or the timer has run, and keeps track of it until it
 * ends. OnInside and OnTimer start it through Play and then disarm the trigger, while OnUpkeep
 * watches m_playing to replay, finish or stop it. SetSoundName must come before Load, which
 * creates the sound from that name.
 */
#include "Glowmarsh/objects/scripting/SoundTrigger.h"

#include "Glowmarsh/level/LevelTypeIds.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Sound/SoundManager.h"

const TriggerTraits SoundTrigger::kTraits = {
    .typeId = LevelTypeIds::kSoundTrigger,
    .onState = kOnState,
    .lastKind = kTimer,
    .initialKind = -1,
    .timerPeriodMs = 30000.0f,
    .hasTimerClock = true,
};

SoundTrigger::SoundTrigger() : Trigger(kTraits) {}

void SoundTrigger::SetSoundName(std::string_view file)
{
    file = file.substr(0, file.find('\0'));
    m_soundName.assign(file.substr(0, kSoundNameCapacity));
}

void SoundTrigger::Load(const EngineServices& services)
{
    // With no name m_soundId stays 0, and Play then leaves the sound manager alone.
    if (m_soundName.empty())
        return;
    // LoadCurrent takes no id, so it must directly follow the call that creates the sound.
    m_soundId = services.sounds.CreateNamedSound(m_soundName, SoundManager::kSample2D);
    services.sounds.LoadCurrent(m_soundName);
}

void SoundTrigger::Unload(const EngineServices& services)
{
    services.sounds.StopSound(m_soundId);
    services.sounds.ReleaseSound(m_soundId);
    // Both fields go back to their starting values, so Play cannot use the released id.
    m_soundId = 0;
    m_playing = false;
}

void SoundTrigger::Play(SoundManager& sounds)
{
    // Without a sound there is nothing to play, and the volume would go to whichever
    // sound is current.
    if (m_soundId != 0) {
        sounds.PlaySound(m_soundId);
        sounds.SetCurrentVolume(m_volume);
    }
    m_playing = true;
}

void SoundTrigger::OnInside(SoundManager& sounds)
{
    if (!IsArmed())
        return;
    Play(sounds);
    PostScriptedMessage();
    Disarm();
}

void SoundTrigger::OnTimer(const EngineServices& services)
{
    // The clock must be past the period, not just at it: with 30000, a reading of 30000 does not
    // play yet.
    if (m_timerClock.ElapsedMs() <= TimerPeriod() || !IsArmed())
        return;
    Play(services.sounds);
    Disarm();  // the timer kind posts no message
}

void SoundTrigger::OnUpkeep(const EngineServices& services)
{
    SoundManager& sounds = services.sounds;
    // The mark can outlast the sound itself, so the manager is asked whether it still plays.
    // Setting no-replay during a loop lets the current pass run to its end.
    if (m_playing && !sounds.IsSoundPlaying(m_soundId)) {
        if (m_looping && !m_noReplay)
            Play(sounds);
        else
            m_playing = false;
    }
    // Comes after the replay step, so a loop started again just above in a disabled trigger is
    // stopped within the same call.
    if (m_playing && State() == kDisabledState) {
        sounds.StopSound(m_soundId);
        m_playing = false;
    }
}
