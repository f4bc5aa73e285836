#pragma once
#include <array>
#include <cstddef>

#include "Glowmarsh/objects/minigames/HammerPuzzleGeometry.h"

// The hammer puzzle's three swinging hammers: their swing, the stop a solved stage asks
// for (each hammer parks at one end of its swing), their fades while the sequence shows,
// and whether a head hits the hero.
class HammerPuzzleHammers final {
public:
    static constexpr float kSwingSpeed = 180.0f;  // degrees per second at factor 1
    static constexpr float kDimmest = 0.15f;
    static constexpr float kDefaultFactor = 0.1f;

    struct Hammer {
        float swingPhase = 0.0f;  // degrees, 0 to 360
        float angle = 0.0f;       // degrees, -135 to 135
        float factor = kDefaultFactor;
        bool stopRequest = false;
        bool stopped = false;
        float brightness = 1.0f;
        bool fadeUp = false;
        bool fadeDown = false;
    };

    HammerPuzzleHammers();

    // A factor below 0 is ignored.
    void SetFactor(int hammer, float factor);
    // The hammer a stage stops: the first, then the third, then the middle one.
    static int StageHammer(int stage);

    // One update: the swing of every running hammer (when swinging), then each hammer
    // asked to stop parks once its angle lies in its range, and fades down.
    void Update(float fps, bool swinging);
    void RequestStop(int hammer) { m_hammers[static_cast<size_t>(hammer)].stopRequest = true; }
    void FadeDownRunning();
    void FadeUpRunning();
    void FadeUpAll();

    // A head point, taken a little lower, within reach of the hero.
    bool Hits(const Vector3& hero, const Vector3& position, float heading) const;
    // The hammer is in the part of its swing that whistles past.
    bool Swishes(int hammer) const;

    const Hammer& At(int hammer) const { return m_hammers[static_cast<size_t>(hammer)]; }

private:
    bool Parks(int hammer) const;
    void Fade(Hammer& hammer, float fps) const;

    std::array<Hammer, HammerPuzzleGeometry::kHammers> m_hammers{};
};
