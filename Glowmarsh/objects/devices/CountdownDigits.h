#pragma once
#include <array>
#include <cstdint>

#include "torvStatic/Maths/Vector3.h"

// The in-world minutes-and-seconds display of the timed devices (a prison's cage, a
// bomb's fuse): four digit quads and a colon from two textures, tinted from green
// through yellow (half the time gone) to red (none left). The owner forms the digits
// from its remaining time in its Update and draws the display in its blended pass.
class CountdownDigits final {
public:
    using Digits = std::array<int32_t, 4>;  // tens of minutes, minutes, tens of seconds, seconds
    struct Colour {
        float r = 0.0f, g = 1.0f, b = 0.0f, a = 1.0f;
    };
    // The digit texture's column of each figure, in 1024ths of its width; 64 wide.
    static constexpr std::array<int32_t, 10> kCellStart{18, 118, 222, 322, 426, 530, 630, 734, 834, 938};
    static constexpr float kCellWidth = 64.0f;

    // The digits of `remainingMs` (truncated to whole seconds). A time of 100 minutes
    // or more shows 99:59 rather than a figure cut to 9 in its tens of minutes.
    static Digits Form(int32_t remainingMs);
    // Green to yellow over the first half of `countdownMs`, yellow to red over the
    // second, red afterwards. A countdown of 0 or less is red from the start.
    static Colour ColourAt(double elapsedMs, float countdownMs);
    // The texture's u span of a figure (clamped to 0-9).
    static float CellU0(int32_t figure);
    static float CellU1(int32_t figure);

    // Draws fixed to a prison's cage: at `position`, turned by `heading`, moved by the
    // kind's offset in the cage's frame; the faces look along the cage's forward axis.
    static void DrawForPrison(const Digits& digits, const Colour& colour, const Vector3& position, float heading,
                              const Vector3& offset, uint32_t digitTexture, uint32_t colonTexture);
    // Draws as a bomb's: 2 above `position`, turned to face the camera of the current
    // modelview matrix. Leaves texturing as the caller has it.
    static void DrawFacing(const Digits& digits, const Colour& colour, const Vector3& position,
                           uint32_t digitTexture, uint32_t colonTexture);
};
