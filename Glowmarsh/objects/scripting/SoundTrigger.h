#pragma once
#include <string>
#include <string_view>

#include "Glowmarsh/objects/scripting/Trigger.h"

// Plays its sound when the hero walks into its box or sphere (and posts its scripted
// message), or when its timer has run (type 907, block 60350-60397). A looping sound
// plays again each time it ends, until the trigger is disabled (which also stops it)
// or no-replay is set.
class SoundTrigger final : public Trigger {
public:
    static constexpr int32_t kOnState = 15070;
    static constexpr int32_t kDefaultState = 15071;
    static constexpr int32_t kActiveState = 15072;
    static constexpr int32_t kDisabledState = 15073;
    static constexpr size_t kSoundNameCapacity = 63;
    static const TriggerTraits kTraits;

    SoundTrigger();

    // The file is both the sound's name and its path; cut to 63 characters.
    void SetSoundName(std::string_view file);
    void SetVolume(float percent) { m_volume = percent; }
    void SetLooping(bool looping) { m_looping = looping; }
    void SetNoReplay(bool noReplay) { m_noReplay = noReplay; }
    const std::string& SoundName() const { return m_soundName; }
    float SoundVolume() const { return m_volume; }
    bool IsLooping() const { return m_looping; }
    bool IsNoReplay() const { return m_noReplay; }
    int32_t SoundId() const { return m_soundId; }
    bool IsPlaying() const { return m_playing; }

    // Creates the sound when the trigger names one.
    void Load(const EngineServices& services) override;
    void Unload(const EngineServices& services) override;

protected:
    void OnInside(SoundManager& sounds) override;
    void OnTimer(const EngineServices& services) override;
    // Plays a looping sound again when it has ended; stops it once disabled.
    void OnUpkeep(const EngineServices& services) override;

private:
    void Play(SoundManager& sounds);

    std::string m_soundName;
    float m_volume = 100.0f;
    bool m_looping = false;
    bool m_noReplay = false;
    int32_t m_soundId = 0;
    bool m_playing = false;
};
