#pragma once
#include "torvStatic/Sound/SoundObject.h"

// A CD audio track (sound type 5) of drive 0; the path names the track number. No CD is
// ever there (see CdAudio), so a track loads but never plays.
class SoundCD final : public SoundObject {
public:
    explicit SoundCD(SoundMixer& mixer) : SoundObject(mixer) { m_volume = 100.0f; }

    void FreeData() override {}
    // False when the path does not read as a track number other than 0.
    bool Load(std::string_view path, std::string_view name) override;
    void SetMute(bool muted) override;
    void Pause() override;
    void Play() override;
    void Resume() override;
    void Stop() override;
    void SetVolume(float percent) override;
    void SetPan(float pan) override { m_pan = pan; }  // kept; a CD track has no channel to pan
    void SetPlayMode(uint8_t mode) override;
    void SetPriority(uint8_t /*priority*/) override {}
    bool IsPlaying() const override { return m_playing; }

    int32_t Track() const { return m_track; }

private:
    static constexpr uint8_t kDrive = 0;
    int32_t m_track = 0;
};
