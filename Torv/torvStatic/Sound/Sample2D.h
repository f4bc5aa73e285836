#pragma once
#include "torvStatic/Sound/SoundSample.h"

// A sound effect without a place in space (sound type 1): loop off, centred until panned.
// It keeps flags of its pause and its play.
class Sample2D final : public SoundSample {
public:
    explicit Sample2D(SoundMixer& mixer) : SoundSample(mixer) {}

    bool Load(std::string_view path, std::string_view name) override;
    void Pause() override;
    void Play() override;
    void Resume() override;
    void Stop() override;
};
