#pragma once
#include <array>
#include <cstdint>

#include "Glowmarsh/objects/links/HeroGemSounds.h"

class SoundManager;

// The hero's eighteen sounds, each played at its own volume, and the three gem
// sounds it makes for the floor pieces (which play them by the ids GemSounds gives;
// nobody releases them but the sound manager at the end of the session).
class HeroSounds final {
public:
    enum Slot : uint8_t {
        Jump1, Jump2, Jump3, Jump4, Bump, Die, LevelComplete, LevelNotComplete, HeartBeat, TimeRunningOut,
        Hurt1, Hurt2, Hurt3, Scream, Bounce, Walk, Run, RadarPing, kSlots
    };

    void Create(SoundManager& sounds);
    void Release(SoundManager& sounds);
    // Plays the slot's sound at its volume (or the given one).
    void Play(SoundManager& sounds, Slot slot) const;
    void PlayAt(SoundManager& sounds, Slot slot, float volume) const;
    // Plays it unless it is playing already.
    void PlayOnce(SoundManager& sounds, Slot slot) const;
    void Stop(SoundManager& sounds, Slot slot) const;
    int32_t Id(Slot slot) const { return m_ids[slot]; }
    const HeroGemSounds& GemSounds() const { return m_gems; }

private:
    std::array<int32_t, kSlots> m_ids{};
    HeroGemSounds m_gems;
};
