#pragma once
#include "torvStatic/Movie/tfElement.h"

// SOUNDEVENT: plays a sound of the sound manager when the animation draws it: once (a
// jingle as a screen opens) or looping (music under a menu). The sound is created
// under the element's name while the movie loads; the element keeps its id and gives
// the sound back to the manager when the movie is released.
class tfSoundEvent final : public tfElement {
public:
    enum PlayMode { SOUND_EVENT_PLAY_ONCE = 1, SOUND_EVENT_PLAY_LOOP = 2 };

    void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                Texman& textures, SoundManager& sounds) override;
    void HitTest(int, int, std::string& out, InputDevice&) override { out = kNoHit; }
    tfShape* FindElement(std::string_view name) override { return LeafFind(name); }
    tfShape* FindNextElement(std::string_view name) override { return LeafFindNext(name, m_found); }
    void ReleaseResources(Texman& textures, SoundManager& sounds) override;
    void Restart() override { m_played = 0; }

    // Creates the event's sound (types 1..5) under its name; 0 leaves it without one.
    void CreateSound(SoundManager& sounds, int type);
    // Loads the file into the event's own sound; nothing before CreateSound, so a
    // misplaced SOUNDFILE never loads into another object's sound.
    void LoadSound(SoundManager& sounds, std::string_view path) const;
    void SetPlayMode(int mode) { m_playMode = mode; }
    void SetVolume(float percent) { m_volume = percent; }

    int PlayMode() const { return m_playMode; }
    int32_t SoundId() const { return m_soundId; }
    float Volume() const { return m_volume; }
    bool Played() const { return m_played != 0; }

private:
    uint8_t m_found = 0;
    int m_playMode = SOUND_EVENT_PLAY_ONCE;
    uint8_t m_played = 0;
    int32_t m_soundId = 0;    // none until SOUNDTYPE: the manager ignores it
    float m_volume = 100.0f;  // full volume until SOUNDVOLUME says otherwise
};
