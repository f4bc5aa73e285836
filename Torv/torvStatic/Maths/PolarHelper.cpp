#include "torvStatic/Maths/PolarHelper.h"

#include <cmath>
#include <numbers>

namespace {
// Single-precision constants: headings turned through here round the same way
// wherever they are turned.
// 180 / pi rounded once to float: one step above 180.0f / pi_v<float>.
constexpr float kDegreesPerRadianF = static_cast<float>(180.0 / std::numbers::pi);
constexpr float kRadiansPerDegreeF = std::numbers::pi_v<float> / 180.0f;
}  // namespace

void PolarHelper::ToPolar(float x, float y, float* distance, float* angle) const
{
    *angle = std::atan2(y, x) * kDegreesPerRadianF;
    *distance = std::sqrt(x * x + y * y);
}

void PolarHelper::FromPolar(float distance, float angle, float* x, float* y) const
{
    const float radians = angle * kRadiansPerDegreeF;
    *x = distance * std::cos(radians);
    *y = distance * std::sin(radians);
}
