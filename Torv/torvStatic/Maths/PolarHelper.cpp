#include "torvStatic/Maths/PolarHelper.h"

#include <cmath>

namespace {
// Single-precision constants: headings turned through here round the same way
// wherever they are turned.
constexpr float kDegreesPerRadianF = 57.29578f;
constexpr float kRadiansPerDegreeF = 0.017453292f;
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
