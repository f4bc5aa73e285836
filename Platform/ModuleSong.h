#pragma once
#include "Platform/PcmSource.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class SoundMixer;

// Tracker music (.mod, .xm, .s3m, .it and the other formats libxmp knows) rendered as it
// plays, on a music voice of the mixer: outside the effect channels and the effects
// master volume. Volume, pause and looping are the song's own and hold across plays.
class ModuleSong final : public PcmSource {
public:
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;

    explicit ModuleSong(SoundMixer& mixer) : m_mixer(&mixer) {}
    ~ModuleSong() override;
    ModuleSong(const ModuleSong&) = delete;
    ModuleSong& operator=(const ModuleSong&) = delete;

    // False when the file is missing, too large or no module libxmp can read.
    bool Load(std::string_view gamePath);
    void Free();
    bool IsLoaded() const { return m_context != nullptr; }

    // From the beginning; false when nothing started (no song, or a silent mixer).
    bool Play();
    void Stop();
    bool IsPlaying() const;
    void SetPaused(bool paused);
    void SetVolume(int volume);  // 0..255
    void SetLooping(bool looping) { m_looping = looping; }

    int Channels() const override { return 2; }
    int SampleRate() const override { return m_rate; }
    size_t ReadFrames(int16_t* out, size_t maxFrames) override;
    void Rewind() override;

private:
    bool RenderNextTick();

    SoundMixer* m_mixer;
    void* m_context = nullptr;  // libxmp's xmp_context
    int m_rate = 44100;
    int m_channel = -1;
    int m_volume = 255;
    bool m_paused = false;
    bool m_looping = false;
    bool m_ended = false;
    std::vector<int16_t> m_tick;  // the rendered tick being handed out
    size_t m_tickPos = 0;
};
