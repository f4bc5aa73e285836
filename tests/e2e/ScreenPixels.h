#pragma once
#include <cstdint>
#include <cstdlib>

// The colours of what every level shows on a captured frame, for the tests that play one.
namespace ScreenPixels {

// The win screen's plate, (0.2, 0.3, 0.6).
inline bool IsWinPlate(const uint8_t* p)
{
    return std::abs(p[0] - 51) < 14 && std::abs(p[1] - 76) < 14 && std::abs(p[2] - 153) < 14;
}

// The hero's orange body: green half of red, hardly any blue (its red crest, the sand,
// wooden planks, rocks and the yellow and red gems are off that line).
inline bool IsHeroBody(const uint8_t* p)
{
    const int r = p[0], g = p[1], b = p[2];
    return r > 120 && g * 100 > r * 42 && g * 100 < r * 58 && b * 100 < r * 20;
}

}  // namespace ScreenPixels
