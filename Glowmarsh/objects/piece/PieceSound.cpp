/*
 * Wraps one sound of the sound manager behind its id, where 0 means none and makes playing,
 * stopping and releasing do nothing. Load or LoadStream must come before Play. The manager's calls
 * on the current sound take no id, so each must directly follow the call that created or played
 * it.
 */
#include "Glowmarsh/objects/piece/PieceSound.h"

#include "torvStatic/EngineServices.h"
#include "torvStatic/Sound/SoundManager.h"

void PieceSound::Load(const EngineServices& services, std::string_view name, std::string_view path, uint8_t mode)
{
    m_id = services.sounds.CreateNamedSound(name, SoundManager::kSample2D);
    if (m_id == 0)
        return;
    services.sounds.LoadCurrent(path);
    services.sounds.SetCurrentPlayMode(mode);
}

void PieceSound::LoadStream(const EngineServices& services, std::string_view name, std::string_view path,
                            uint8_t mode)
{
    m_id = services.sounds.CreateSound(SoundManager::kStream);
    if (m_id == 0)
        return;
    services.sounds.LoadCurrentAs(path, name);
    services.sounds.SetCurrentPlayMode(mode);
}

void PieceSound::Stop(SoundManager& sounds) const
{
    if (m_id != 0)
        sounds.StopSound(m_id);
}

bool PieceSound::IsPlaying(SoundManager& sounds) const
{
    // Without a sound the id test fails first, so the answer is false and the manager is not
    // asked.
    return m_id != 0 && sounds.IsSoundPlaying(m_id);
}

void PieceSound::Release(const EngineServices& services)
{
    if (m_id != 0)
        services.sounds.ReleaseSound(m_id);
    m_id = 0;
}

void PieceSound::Play(SoundManager& sounds, float volumePercent) const
{
    if (m_id == 0)
        return;
    sounds.PlaySound(m_id);
    sounds.SetCurrentVolume(volumePercent);
}
