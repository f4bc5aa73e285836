#pragma once
#include <string>
#include <string_view>
#include <vector>

struct SoundRecipe;

// Small recipes for the demo's sounds, built from sines and filtered noise: cave
// noises (wail, chirp, flap, breath, clank, growl, rumble, strange, howl, drip, hiss,
// boil) and a few-note "music" loop. The noise is seeded from the file's path, so a
// build makes the same files every time.
class SoundSynth final {
public:
    static constexpr int kSampleRate = 22050;
    static constexpr float kPeak = 0.7f;  // loudest sample after normalising

    static bool Knows(std::string_view kind);
    static std::string KindList();  // "wail, chirp, ..." for messages
    // Mono samples at kSampleRate, recipe.seconds long; empty for an unknown kind.
    static std::vector<float> Render(const SoundRecipe& recipe);
};
