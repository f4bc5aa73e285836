#pragma once
#include "torvStatic/Sound/SoundObject.h"

#include "Platform/SoundClip.h"

// What the 2D and the 3D sample share: a clip decoded whole into memory, played on a new
// channel at every play, and the channel operations that act only while the sound has a
// channel.
class SoundSample : public SoundObject {
public:
    explicit SoundSample(SoundMixer& mixer) : SoundObject(mixer), m_clip(mixer) {}

    void FreeData() override;
    void SetMute(bool muted) override;
    void SetVolume(float percent) override;
    void SetPan(float pan) override;
    void SetPlayMode(uint8_t mode) override;
    void SetPriority(uint8_t priority) override;
    bool IsPlaying() const override;

protected:
    bool LoadClip(std::string_view path, bool for3D) { return m_clip.Load(path, for3D); }
    void PlayClip();
    bool PauseChannel();   // true when it paused a playing channel
    bool ResumeChannel();  // true when the sound has a channel
    bool StopChannel();    // true when the sound has a channel

    SoundClip m_clip;
};
