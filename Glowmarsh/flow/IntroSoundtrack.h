#pragma once
#include "torvStatic/Runtime/Stopwatch.h"

#include <array>
#include <cstdint>
#include <optional>

struct EngineServices;

// The story intro's sound track: five sounds (slider, projector start, projector
// loop, noise, music), each cue played once on a clock that runs from the program's
// start, the two loops kept going, all but the music fading out towards 26.5 s, and
// everything fading with the picture once the player leaves the page.
class IntroSoundtrack {
public:
    IntroSoundtrack() { m_cueClock.Start(); }

    // Makes the five sounds in the sound manager and starts the fade-out clock.
    void Create(const EngineServices& services);
    // Once a frame while the intro page shows. `pageFadeShare`, while the picture
    // fades, is how much of each sound's volume is left.
    void Update(const EngineServices& services, std::optional<float> pageFadeShare);
    // Stops and gives back whatever was made.
    void Release(const EngineServices& services);

private:
    struct Sound {
        int32_t id = 0;
        float volume = 100.0f;
    };
    std::array<Sound, 5> m_sounds{{{0, 100.0f}, {0, 100.0f}, {0, 85.0f}, {0, 33.0f}, {0, 100.0f}}};
    std::array<bool, 7> m_cues{};
    Stopwatch m_cueClock;  // runs from the program's start
    Stopwatch m_fadeClock;
};
