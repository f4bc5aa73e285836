#pragma once
#include "torvStatic/Maths/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>

class SoundMixer;

// One sound of the game, owned by the SoundManager: a 2D or 3D sample, a stream, a
// module song or a CD track, all behind this one interface. Volumes are percent (0..100),
// pans -100 (left) to 100 (right); the mixer receives 0..255 for both, truncated.
//
// The channel is the mixer's handle of the sound's last play: 0 before the first play, -1
// after a play that found no channel. The mixer never hands out 0 and refuses a handle
// whose channel has moved on to another sound, so an operation on a channel the sound
// does not hold (yet or any more) reaches no other sound.
//
// The 3D operations have a body only in Sample3D; elsewhere the setters do nothing and
// the getters read zero.
class SoundObject {
public:
    explicit SoundObject(SoundMixer& mixer) : m_mixer(&mixer) {}
    virtual ~SoundObject() = default;
    SoundObject(const SoundObject&) = delete;
    SoundObject& operator=(const SoundObject&) = delete;

    virtual void FreeData() = 0;
    // False when the file (or, for a CD, the track number) gives nothing to play.
    virtual bool Load(std::string_view path, std::string_view name) = 0;
    virtual void SetMute(bool muted) = 0;
    virtual void Pause() = 0;
    virtual void Play() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual void SetVolume(float percent) = 0;
    virtual void SetPan(float pan) = 0;
    // 1 once, 2 repeat; 5 back and forth for samples and streams; 3 random order and
    // 4 continuous for CDs.
    virtual void SetPlayMode(uint8_t mode) = 0;
    virtual uint8_t GetPlayMode() const { return m_playMode; }
    virtual void SetPriority(uint8_t priority) = 0;
    virtual bool IsPlaying() const = 0;

    virtual void SetPosition(float /*x*/, float /*y*/, float /*z*/) {}
    virtual void SetPositionX(float /*x*/) {}
    virtual void SetPositionY(float /*y*/) {}
    virtual void SetPositionZ(float /*z*/) {}
    virtual void SetVelocity(float /*x*/, float /*y*/, float /*z*/) {}
    virtual void SetVelocityX(float /*x*/) {}
    virtual void SetVelocityY(float /*y*/) {}
    virtual void SetVelocityZ(float /*z*/) {}
    virtual void SetListenerPosition(float /*x*/, float /*y*/, float /*z*/) {}
    virtual void SetListenerPositionX(float /*x*/) {}
    virtual void SetListenerPositionY(float /*y*/) {}
    virtual void SetListenerPositionZ(float /*z*/) {}
    virtual void SetListenerVelocity(float /*x*/, float /*y*/, float /*z*/) {}
    virtual void SetListenerVelocityX(float /*x*/) {}
    virtual void SetListenerVelocityY(float /*y*/) {}
    virtual void SetListenerVelocityZ(float /*z*/) {}
    virtual void SetListenerFront(float /*x*/, float /*y*/, float /*z*/) {}
    virtual void SetListenerFrontX(float /*x*/) {}
    virtual void SetListenerFrontY(float /*y*/) {}
    virtual void SetListenerFrontZ(float /*z*/) {}
    virtual void SetListenerTop(float /*x*/, float /*y*/, float /*z*/) {}
    virtual void SetListenerTopX(float /*x*/) {}
    virtual void SetListenerTopY(float /*y*/) {}
    virtual void SetListenerTopZ(float /*z*/) {}
    virtual void SetDistanceFactor(float /*factor*/) {}
    virtual void SetDopplerFactor(float /*factor*/) {}
    virtual void SetRolloffFactor(float /*factor*/) {}
    virtual void SetCurrentListener(int32_t /*listener*/) {}
    virtual void SetListenerCount(int32_t /*count*/) {}
    virtual void ApplyAttributes() {}
    virtual void ApplyListener() {}

    virtual Vector3 GetPosition() const { return {}; }
    virtual float GetPositionX() const { return 0.0f; }
    virtual float GetPositionY() const { return 0.0f; }
    virtual float GetPositionZ() const { return 0.0f; }
    virtual Vector3 GetVelocity() const { return {}; }
    virtual float GetVelocityX() const { return 0.0f; }
    virtual float GetVelocityY() const { return 0.0f; }
    virtual float GetVelocityZ() const { return 0.0f; }
    virtual Vector3 GetListenerPosition() const { return {}; }
    virtual float GetListenerPositionX() const { return 0.0f; }
    virtual float GetListenerPositionY() const { return 0.0f; }
    virtual float GetListenerPositionZ() const { return 0.0f; }
    virtual Vector3 GetListenerVelocity() const { return {}; }
    virtual float GetListenerVelocityX() const { return 0.0f; }
    virtual float GetListenerVelocityY() const { return 0.0f; }
    virtual float GetListenerVelocityZ() const { return 0.0f; }
    virtual Vector3 GetListenerFront() const { return {}; }
    virtual float GetListenerFrontX() const { return 0.0f; }
    virtual float GetListenerFrontY() const { return 0.0f; }
    virtual float GetListenerFrontZ() const { return 0.0f; }
    virtual Vector3 GetListenerTop() const { return {}; }
    virtual float GetListenerTopX() const { return 0.0f; }
    virtual float GetListenerTopY() const { return 0.0f; }
    virtual float GetListenerTopZ() const { return 0.0f; }

    int32_t Channel() const { return m_channel; }
    float Volume() const { return m_volume; }
    float Pan() const { return m_pan; }
    bool IsMuted() const { return m_muted; }
    bool IsPaused() const { return m_paused; }
    const std::string& Name() const { return m_name; }
    const std::string& Path() const { return m_path; }
    // Names and paths are kept in fields of this many bytes, the last one their end.
    static constexpr size_t kNameBytes = 256;

    // percent x 2.55 truncated toward zero: 100 gives 254, 50 gives 127.
    static int ToMixerVolume(float percent);
    // (pan + 100) x 0.5 x 2.55 truncated: -100 gives 0, 0 gives 127, 100 gives 254.
    static int ToMixerPan(float pan);
    static float ClampPercent(float percent);  // 0..100; not-a-number reads as 0

protected:
    static constexpr int32_t kNoChannel = -1;

    bool HasChannel() const { return m_channel != kNoChannel; }
    void StoreVolume(float percent) { m_volume = ClampPercent(percent); }
    void StoreNames(std::string_view path, std::string_view name);

    SoundMixer* m_mixer;
    int32_t m_channel = 0;
    float m_volume = 0.0f;
    uint8_t m_priority = 0;
    float m_pan = 0.0f;
    bool m_muted = false;
    bool m_paused = false;
    bool m_playing = false;
    uint8_t m_playMode = 1;
    std::string m_name;
    std::string m_path;
};
