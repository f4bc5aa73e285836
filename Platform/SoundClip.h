#pragma once
#include "Platform/SoundTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SoundMixer;

// A sound decoded whole into memory, played on any number of channels at once. A clip for
// 3D is folded to mono, the only kind of sound OpenAL places in space. The mixer's buffer
// is made from the decoded frames at the load, and from then on the device holds the
// sound: the clip lets its own frames go and decodes its file again only when it needs
// them once more (a back-and-forth loop's buffer, holding the sound forwards and then
// backwards, made on first use; a buffer for a device opened since). Without a device
// the clip keeps its frames.
class SoundClip {
public:
    // The longest clip kept in memory, in frames (about 12 minutes at 44.1 kHz): a longer
    // file belongs in a stream.
    static constexpr size_t kMaxFrames = size_t{1} << 25;

    explicit SoundClip(SoundMixer& mixer) : m_mixer(&mixer) {}
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    // False, leaving the clip empty, when the file is missing, unreadable or holds no sound.
    bool Load(std::string_view gamePath, bool for3D);
    // Stops every channel playing the clip and empties it.
    void Free();

    bool IsLoaded() const { return m_frameCount > 0; }
    bool Is3D() const { return m_is3D; }
    int Channels() const { return m_channels; }
    int SampleRate() const { return m_rate; }
    size_t FrameCount() const { return m_frameCount; }

    // The mixer's buffer for playing in that loop mode; 0 when there is none (no device).
    unsigned Buffer(LoopMode mode) const;

private:
    void DropBuffers() const;
    // The clip's frames: those kept, else the file decoded again into `decoded`; empty
    // when the file no longer gives a sound of the same length and format.
    const std::vector<int16_t>& Frames(std::vector<int16_t>& decoded) const;

    SoundMixer* m_mixer;
    std::string m_path;
    std::vector<int16_t> m_frames;  // interleaved; empty while the device holds the sound
    size_t m_frameCount = 0;
    int m_channels = 0;
    int m_rate = 0;
    bool m_is3D = false;
    // Made on demand by const playback, hence mutable.
    mutable unsigned m_forward = 0;
    mutable unsigned m_backAndForth = 0;
    mutable uint32_t m_bufferGeneration = 0;
};
