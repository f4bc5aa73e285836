#pragma once
#include "torvStatic/Sound/SoundObject.h"

#include "Platform/ModuleSong.h"

// Tracker-module music (sound type 4), on a voice of its own outside the effect channels.
// It plays once (mode 1) or repeats (mode 2); muting sets the song's volume to zero and
// unmuting brings back the stored volume. Whether it plays is the flag of its last play.
class SoundMusic final : public SoundObject {
public:
    explicit SoundMusic(SoundMixer& mixer) : SoundObject(mixer), m_song(mixer) {}

    void FreeData() override { m_song.Free(); }
    bool Load(std::string_view path, std::string_view name) override;
    void SetMute(bool muted) override;
    void Pause() override;
    void Play() override { m_playing = m_song.Play(); }
    void Resume() override;
    void Stop() override;
    void SetVolume(float percent) override;
    void SetPan(float /*pan*/) override {}
    void SetPlayMode(uint8_t mode) override;
    void SetPriority(uint8_t /*priority*/) override {}
    bool IsPlaying() const override { return m_playing; }

private:
    ModuleSong m_song;
};
