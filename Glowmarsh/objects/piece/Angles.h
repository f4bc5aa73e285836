#pragma once
#include <numbers>

// The angles the objects turn by, as floats: the level files and glRotatef give degrees,
// the maths library takes radians.
namespace Angles {
inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2.0f * kPi;
inline constexpr float kRadiansPerDegree = kPi / 180.0f;
// 180 / pi rounded once to float: one step above 180.0f / kPi.
inline constexpr float kDegreesPerRadian = static_cast<float>(180.0 / std::numbers::pi);
}  // namespace Angles
