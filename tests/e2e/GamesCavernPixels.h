#pragma once
#include <cstdint>

// The colours of the games cavern's mini-games on a captured frame, for the tests that
// play the seventh demo level.
namespace GamesCavernPixels {

// The crossbow sight's red ring and cross (1, 0.3, 0.3).
inline bool IsSight(const uint8_t* p)
{
    return p[0] > 200 && p[1] > 40 && p[1] < 120 && p[2] > 40 && p[2] < 120;
}

// The pairing selector's yellow frame (255, 220, 40).
inline bool IsSelector(const uint8_t* p)
{
    return p[0] > 220 && p[1] > 205 && p[1] < 235 && p[2] < 80;
}

// The walkway's unlit LEDs (224, 32, 32, shaded) and its arrow icons (255, 192, 48).
inline bool IsRedLed(const uint8_t* p)
{
    return p[0] > 130 && p[1] < 60 && p[2] < 60;
}

inline bool IsArrowIcon(const uint8_t* p)
{
    return p[0] > 220 && p[1] > 160 && p[1] < 205 && p[2] < 100;
}

// The pairing selector's frame and the walkway's arrow icons as the cavern's light and
// the arena's shading draw them: a yellow of any brightness, green some 0.8 of red,
// little blue. Few of the head-up display's pixels pass.
inline bool IsShadedYellow(const uint8_t* p)
{
    const int r = p[0];
    return r > 150 && p[1] * 100 >= r * 72 && p[1] * 100 <= r * 92 && p[2] * 10 < r * 3;
}

}  // namespace GamesCavernPixels
