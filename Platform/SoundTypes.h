#pragma once
#include <cstdint>

// Values shared by the sound layer's classes (SoundMixer, SoundClip, SoundFileStream).

// How a channel behaves at the end of its sound.
enum class LoopMode : uint8_t {
    Off,           // plays once
    Normal,        // starts again from the beginning
    BackAndForth,  // plays backwards to the beginning, then forwards again
};

// A point or direction in the sound layer's space: x right, y up, z forward (away from
// the listener), the left-handed orientation the game's sound code keeps its values in.
struct SoundVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
