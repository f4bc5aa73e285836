#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

class PieceTexture;

// The rotating walkway's reaction overlay, drawn over the arena during a wave: sixteen
// arrow icons circling the screen's centre at radius 200, each spinning at its own
// random rate, and inside them one LED per hit the wave needs, lit green as the hits
// come; the two rings turn opposite ways at 30 degrees a second. Laid out once at Load
// (std::rand, icon by icon); drawn in an 800 x 600 frame scaled to the screen.
class WalkwayOverlay final {
public:
    static constexpr int kIcons = 16;
    static constexpr float kIconRadius = 200.0f;
    static constexpr float kLedRadius = 150.0f;
    static constexpr float kRingDegreesPerSecond = 30.0f;

    struct Point {
        float x, y;
    };

    // The icons' places, spins and kinds, and each wave's LED ring (wave 1-6 with the
    // given targets); both rings back at 0.
    void Lay(const std::array<int, 6>& targets);

    // The pictures by icon kind (up, down, left, right) and the two LEDs.
    struct Pictures {
        std::array<const PieceTexture*, 4> arrows;
        const PieceTexture* redLed;
        const PieceTexture* greenLed;
    };
    // Turns the rings and icons on by one frame at `fps` and draws the wave's LEDs
    // (`target` of them, `hits` lit), then sets the 3D view back up for the screen.
    void Draw(int screenWidth, int screenHeight, float fps, int wave, int target, int hits, const Pictures& pictures);

    Point IconPoint(int icon) const { return m_iconPoints[static_cast<size_t>(icon)]; }
    float IconSpin(int icon) const { return m_iconSpins[static_cast<size_t>(icon)]; }
    int IconKind(int icon) const { return m_iconKinds[static_cast<size_t>(icon)]; }
    // LED j of wave w's ring (wave 1-6, j below the wave's target).
    Point LedPoint(int wave, int led) const { return m_leds[static_cast<size_t>(wave - 1)][static_cast<size_t>(led)]; }

private:
    void Spin(float fps, int target);
    void DrawIcons(const Pictures& pictures) const;
    void DrawLeds(int wave, int target, int hits, const Pictures& pictures) const;

    std::array<Point, kIcons> m_iconPoints{};
    std::array<float, kIcons> m_iconSpins{};
    std::array<int, kIcons> m_iconKinds{};
    std::array<std::array<Point, kIcons>, 6> m_leds{};
    float m_outerAngle = 0.0f;
    float m_innerAngle = 0.0f;
};
