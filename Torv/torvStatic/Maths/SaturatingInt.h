#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// Integer arithmetic on numbers a file can set (a movie's positions and sizes): C++
// leaves a float beyond int's range, a NaN and an overflowing sum undefined. These
// hold the result at the nearest end of int's range instead; a NaN counts as 0.

// As static_cast<int> (towards zero) wherever the value fits.
inline int TruncateToInt(float value)
{
    constexpr float kTwoTo31 = 2147483648.0f;
    if (std::isnan(value))
        return 0;
    if (value >= kTwoTo31)
        return std::numeric_limits<int>::max();
    if (value < -kTwoTo31)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// a - b without overflow.
inline int SubtractSaturated(int a, int b)
{
    const int64_t difference = static_cast<int64_t>(a) - b;
    if (difference > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (difference < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(difference);
}
