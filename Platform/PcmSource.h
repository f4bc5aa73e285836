#pragma once
#include <cstddef>
#include <cstdint>

// Interleaved 16-bit sound produced piece by piece, as a file stream or a tracker module
// plays. SoundMixer pulls from it to keep a streaming channel fed.
class PcmSource {
public:
    virtual ~PcmSource() = default;
    virtual int Channels() const = 0;    // 1 or 2
    virtual int SampleRate() const = 0;  // frames per second
    // Writes up to maxFrames frames; fewer (0 included) only when the sound has ended.
    virtual size_t ReadFrames(int16_t* out, size_t maxFrames) = 0;
    // Back to the first frame, for the next play.
    virtual void Rewind() = 0;
    // The mixer no longer feeds a channel from it: what it holds only for playing may go
    // until it is read again.
    virtual void Park() {}
};
