/*
 * Owns one 2D sample of the sound manager by its id; 0 stands for none and makes Release and Play
 * do nothing.
 */
#include "Glowmarsh/objects/PieceSound.h"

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
    // The volume call takes no id and acts on the manager's current sound, so it follows
    // PlaySound.
    sounds.PlaySound(m_id);
    sounds.SetCurrentVolume(volumePercent);
}
