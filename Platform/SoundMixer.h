#pragma once
#include "Platform/SharedSoundBuffers.h"
#include "Platform/SoundStreamFeed.h"
#include "Platform/SoundTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class PcmSource;
class SoundClip;
class SoundDevice;

// The channels every sound of the game plays on, over one OpenAL device: a pool of
// effect channels (clips and streams) shared by "any free channel" with priorities,
// one music voice per playing module outside that pool, the 3D listener, the effects
// master volume and the per-frame refill of streaming channels.
//
// A channel is named by a handle that also counts how often that channel was started,
// so a handle kept from an earlier sound fails once the channel plays another one: a
// stale handle never reaches a newer sound. Handles are positive; kNoChannel is none.
//
// Volumes and priorities run 0..255, pans 0 (left) to 255 (right). Positions are in the
// left-handed SoundVector space.
//
// A device that cannot be opened is no failure: the mixer stays silent, clips and streams
// still load and every play reports kNoChannel. One mixer is open at a time (OpenAL's
// current context is process-wide). All calls come from one thread.
class SoundMixer {
public:
    static constexpr int kNoChannel = -1;
    static constexpr int kDefaultPriority = 128;
    static constexpr int kMaxVolume = 255;

    SoundMixer();
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // False when no output device could be opened (the run goes on silent).
    bool Open(int mixRateHz, int effectChannels);
    // Stops every channel and lets the device go; clips keep their decoded sound.
    void Close();
    bool IsOpen() const { return m_device != nullptr; }
    int MixRate() const { return m_mixRate; }
    int EffectChannels() const { return m_effectCount; }

    // A clip on a free effect channel, else on the busy one of lowest priority (the oldest
    // first) when that priority does not exceed kDefaultPriority. Starts at full volume,
    // centred, loop off.
    int PlayClip(const SoundClip& clip);
    // Like PlayClip, fed from the source until it ends. A source plays on one channel at a
    // time: playing it again stops its old channel and starts it from its beginning.
    int PlayStream(PcmSource& source);
    // On a music voice of its own, outside the effect pool and the effects master volume.
    int PlayMusic(PcmSource& source);

    bool Stop(int channel);
    void StopAll();
    bool IsPlaying(int channel) const;  // holds its sound, paused included
    int Volume(int channel) const;      // as last set; -1 for a handle that reaches nothing
    bool SetPaused(int channel, bool paused);
    bool SetMute(int channel, bool muted);
    bool SetVolume(int channel, int volume);
    bool SetPan(int channel, int pan);
    bool SetLoopMode(int channel, LoopMode mode);  // clips; a stream loops in its source
    bool SetPriority(int channel, int priority);
    bool Set3DAttributes(int channel, const SoundVector& position, const SoundVector& velocity);

    void SetEffectsVolume(int volume);
    int EffectsVolume() const { return m_effectsVolume; }
    // A front or top that is zero or parallel keeps the previous orientation.
    void SetListener(const SoundVector& position, const SoundVector& velocity, const SoundVector& front,
                     const SoundVector& top);
    void SetDistanceFactor(float unitsPerMetre);  // scales the speed of sound for Doppler
    void SetDopplerFactor(float factor);
    void SetRolloffFactor(float factor);          // of every 3D channel

    // Refills streaming channels and restarts one that ran dry; once a frame.
    void Update();

    // For SoundClip and the sources: buffers live with the device. The generation changes
    // whenever the device does, so a buffer of an earlier device is never touched.
    uint32_t DeviceGeneration() const { return m_deviceGeneration; }
    // A buffer of these frames: the one the device holds already for the same frames
    // (the same format and length, and the same 64-bit digest of the samples), counted
    // once more, else a new one; 0 when none can be made. A level's objects load one file
    // many times (fifty rocks, one rumble), and the device keeps its sound once.
    unsigned CreateBuffer(const int16_t* frames, size_t frameCount, int channels, int rate);
    // One user of the buffer fewer: the last one deletes it.
    void DeleteBuffer(unsigned buffer, uint32_t generation);
    void StopClip(const SoundClip& clip);        // every channel playing it
    void StopSource(const PcmSource& source);    // the channel it feeds

private:
    struct Channel {
        unsigned source = 0;
        uint32_t starts = 0;  // part of the handle
        const SoundClip* clip = nullptr;
        SoundStreamFeed feed;
        bool music = false;
        bool is3D = false;
        bool paused = false;
        bool muted = false;
        int volume = kMaxVolume;
        int priority = kDefaultPriority;
        LoopMode loop = LoopMode::Off;
        uint64_t startOrder = 0;
    };

    Channel* Find(int handle);
    const Channel* Find(int handle) const;
    int HandleOf(size_t index) const;
    bool Holds(const Channel& channel) const;
    int ChooseEffectChannel() const;
    int ChooseMusicVoice();
    int Start(size_t index);
    void Detach(Channel& channel);
    void ApplyGain(const Channel& channel) const;
    void ApplyPan(const Channel& channel, int pan) const;
    int PlayFed(PcmSource& source, bool music);
    void Refill(Channel& channel);
    void SwitchClipBuffer(Channel& channel, LoopMode mode);

    std::unique_ptr<SoundDevice> m_device;
    int m_mixRate = 0;
    int m_effectCount = 0;
    std::vector<Channel> m_channels;  // effect channels first, then music voices
    SharedSoundBuffers m_buffers;  // every clip buffer alive on this device
    uint32_t m_deviceGeneration = 0;
    uint64_t m_startCounter = 0;
    int m_effectsVolume = kMaxVolume;
    float m_rolloff = 1.0f;
    std::vector<int16_t> m_feedScratch;
};
