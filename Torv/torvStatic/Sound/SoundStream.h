#pragma once
#include "torvStatic/Sound/SoundObject.h"

#include "Platform/SoundFileStream.h"

// Music and long voices decoded while they play (sound type 3). Its play mode belongs to
// the stream, so a mode set before the play holds for it. Playing it again starts it
// over from the beginning.
class SoundStream final : public SoundObject {
public:
    explicit SoundStream(SoundMixer& mixer) : SoundObject(mixer), m_stream(mixer) {}

    void FreeData() override;
    bool Load(std::string_view path, std::string_view name) override;
    void SetMute(bool muted) override;
    void Pause() override;
    void Play() override;
    void Resume() override;
    void Stop() override;
    void SetVolume(float percent) override;
    void SetPan(float pan) override;
    void SetPlayMode(uint8_t mode) override;
    void SetPriority(uint8_t /*priority*/) override {}
    bool IsPlaying() const override;

private:
    SoundFileStream m_stream;
};
