#pragma once
#include "Platform/SoundMixer.h"
#include "torvStatic/Sound/SoundObject.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>

// Every sound of the game (effects, streamed music and voices, module music, CD tracks),
// each a sound object addressed by an id or by its name (compared exactly). The manager
// also keeps a current sound, on which the operations without an id act; an operation by
// id or name first makes the sound it finds current.
//
// Ids count up from 1 and are never handed out again, so an id kept by a game object
// after its sound was released reaches no other sound. 0 means failure. Operations with an
// id or a name that no sound has do nothing.
//
// Without an audio device the game runs silent: sounds load and report that they do not
// play.
class SoundManager {
public:
    enum SoundType : int32_t { kSample2D = 1, kSample3D = 2, kStream = 3, kMusic = 4, kCD = 5 };

    SoundManager() = default;
    ~SoundManager();  // releases what is left and closes the device
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // False when no audio device could be opened (the game then runs silent).
    bool Init(int32_t mixRate, uint8_t channels);
    void Close();

    // The new sound becomes current. 0 for a type other than 1 to 5.
    int32_t CreateNamedSound(std::string_view name, int32_t type);
    int32_t CreateSound(int32_t type) { return CreateNamedSound("", type); }
    // Loads the current sound under its own name; false without a current sound or when the load fails.
    bool LoadCurrent(std::string_view path);
    bool LoadCurrentAs(std::string_view path, std::string_view name);
    void SetCurrentPlayMode(uint8_t mode);
    void SetCurrentVolume(float percent);
    void PlayCurrent();

    bool SelectSound(int32_t id);
    bool SelectSoundByName(std::string_view name);

    void PlaySound(int32_t id);
    void PauseSound(int32_t id);
    void ResumeSound(int32_t id);
    void StopSound(int32_t id);
    bool IsSoundPlaying(int32_t id);
    void SetSoundVolume(int32_t id, float percent);
    void SetSoundVolumeByName(std::string_view name, float percent);
    void FreeSoundDataByName(std::string_view name);  // the sound stays, empty, to be loaded again

    // Of every effect, stream and CD track; not of module music.
    void SetMasterVolume(float percent);
    float MasterVolume() const { return m_masterVolume; }
    void Update();  // once a frame

    void ReleaseSound(int32_t id);
    void ReleaseSoundByName(std::string_view name);  // the first of that name
    void ReleaseAll();

    size_t SoundCount() const { return m_entries.size(); }
    const SoundObject* CurrentSound() const;
    const std::string* CurrentPath() const;  // as the current sound was last loaded from
    const SoundMixer& Mixer() const { return m_mixer; }

private:
    struct Entry {
        std::unique_ptr<SoundObject> sound;
        std::string name;
        std::string path;
        int32_t id = 0;
        int32_t type = 0;
    };
    using EntryList = std::list<Entry>;

    std::unique_ptr<SoundObject> MakeSound(int32_t type);
    SoundObject* Current();
    SoundObject* SelectForCall(int32_t id);
    bool LoadCurrentNamed(std::string_view path, const std::string& name);
    void Release(EntryList::iterator entry);

    SoundMixer m_mixer;
    float m_masterVolume = 100.0f;
    EntryList m_entries;
    EntryList::iterator m_current = m_entries.end();
    int32_t m_idCounter = 0;
    int32_t m_mixRate = 0;
    uint8_t m_channels = 0;
};
