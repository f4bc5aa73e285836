#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The clip buffers alive on one sound device, each shared by every clip of the same
// sound: a level's objects load one file many times (fifty rocks, one rumble), and the
// device keeps its sound once. Needs the device's context current.
class SharedSoundBuffers final {
public:
    // A buffer of these frames: the one held already for the same frames (the same format
    // and length, and the same 64-bit digest of the samples), counted once more, else a
    // new one; 0 when none can be made.
    unsigned Acquire(const int16_t* frames, size_t frameCount, int channels, int rate);
    // One user of the buffer fewer: the last one deletes it.
    void Release(unsigned buffer);
    // Deletes every buffer held, users or not: the device is going.
    void DeleteAll();

private:
    struct Held {
        unsigned name = 0;
        uint64_t digest = 0;
        size_t frameCount = 0;
        int channels = 0;
        int rate = 0;
        int users = 0;
    };

    std::vector<Held> m_held;
};
