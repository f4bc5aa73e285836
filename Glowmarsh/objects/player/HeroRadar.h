#pragma once
#include <array>
#include <cstdint>
#include <cstddef>
#include <string_view>

#include "torvStatic/Maths/Vector3.h"
#include "torvStatic/Runtime/Stopwatch.h"

class MovieStage;
class tfShape;

// The radar at the bottom right of the HUD: the goals, rewards and minions that
// objects report near the hero each frame, placed as blips around the radar's centre
// (723, 516.875) on the 800 x 600 screen, and the ping that sweeps out from the centre
// every 10, 15 or 30 seconds (by difficulty) and shows the blips as it reaches them.
//
// Drives the elements of "ZEP_INGAMEGUI_RADAR", two copies of each name; the movie
// stage owns them. A missing element is skipped.
class HeroRadar final {
public:
    enum Kind : uint8_t { Goal, Reward, Minion, kKinds };
    static constexpr size_t kBlips = 20;
    static constexpr float kCentreX = 723.0f;
    static constexpr float kCentreY = 516.875f;
    static constexpr float kScale = 0.5333333f;
    static constexpr float kRange = 48.0f;
    static constexpr float kEmpty = 9999.0f;
    static constexpr double kSweepMs = 4000.0;

    struct Blip {
        float x = kEmpty, y = kEmpty;
        float distance = kEmpty;
    };

    // Looks up the radar's elements (after the HUD has loaded its movies).
    void FindElements(MovieStage& stage);
    // Starts the ping clock (the hero's first frame).
    void Start();
    // A thing at (x, z) seen from the hero; out of range or a full list drops it.
    void Add(Kind kind, float x, float z, const Vector3& hero, float heroHeading);
    // A frame: turns the dial by the heading and runs the ping; true when a new ping
    // starts (its sound is the hero's to play).
    bool Step(float heroHeading, int difficulty);
    // The end of the hero's frame: the lists are empty again.
    void Clear();

    size_t Count(Kind kind) const { return m_counts[kind]; }
    const Blip& BlipAt(Kind kind, size_t index) const { return m_blips[kind][index]; }
    bool IsPinging() const { return m_pinging; }

private:
    struct Pair {
        std::array<tfShape*, 2> shapes{};
    };
    static Pair Find(MovieStage& stage, std::string_view name);
    void Sweep(double t);
    // The rings and glows at the part p of the sweep (0 to 1) past its rise.
    void GrowRings(float p);
    void PlaceBlips(double t, bool sweeping);

    std::array<std::array<Blip, kBlips>, kKinds> m_blips{};
    std::array<size_t, kKinds> m_counts{};
    bool m_pinging = true;
    Stopwatch m_pingClock;
    Stopwatch m_animationClock;

    Pair m_directions, m_background;
    std::array<Pair, 3> m_rings;
    std::array<Pair, 4> m_glows;
    std::array<std::array<Pair, kBlips>, kKinds> m_blipShapes;
};
