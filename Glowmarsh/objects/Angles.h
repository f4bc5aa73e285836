#pragma once
#include <numbers>

// The angles the objects turn by, as floats: the level files and glRotatef give degrees,
// the maths library takes radians.
namespace Angles {
inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2.0f * kPi;
inline constexpr float kRadiansPerDegree = kPi / 180.0f;
}  // namespace Angles
