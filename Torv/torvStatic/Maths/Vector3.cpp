/*
 * Implements the arithmetic, lengths and axis rotations of a three-float vector. The Rotated
 * methods return a turned copy, and their Rotate partners store that copy back. Normalise and
 * CosAngleTo handle vectors without a usable length, while division leaves a zero divisor to the
 * caller.
 */
#include "torvStatic/Maths/Vector3.h"

#include <cmath>

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943334;
}  // namespace

Vector3 Vector3::operator+(const Vector3& b) const
{
    return {x + b.x, y + b.y, z + b.z};
}

Vector3 Vector3::operator+=(const Vector3& b)
{
    x += b.x;
    y += b.y;
    z += b.z;
    return *this;
}

Vector3 Vector3::operator-(const Vector3& b) const
{
    return {x - b.x, y - b.y, z - b.z};
}

void Vector3::Set(const Vector3& b)
{
    *this = b;
}

Vector3 Vector3::operator*(float s) const
{
    return {x * s, y * s, z * s};
}

Vector3 Vector3::operator/(float s) const
{
    // A divisor of 0 makes this infinite, and a component of 0 then turns into NaN.
    const float inverse = 1.0f / s;
    return {x * inverse, y * inverse, z * inverse};
}

float Vector3::Length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

float Vector3::GetLength() const
{
    return Length();
}

void Vector3::Normalise()
{
    const float length = Length();
    // A NaN length fails the comparison and yields 0, so it too ends as the zero vector below.
    const float inverse = length > 0.0f ? 1.0f / length : 0.0f;
    // A zero vector, or one whose length does not fit a float, has no usable
    // direction: it becomes the zero vector rather than infinities or NaNs.
    if (!std::isfinite(inverse) || inverse == 0.0f) {
        *this = Vector3();
        return;
    }
    x *= inverse;
    y *= inverse;
    z *= inverse;
}

float Vector3::CosAngleTo(const Vector3& b) const
{
    const float lengths = Length() * b.Length();
    // Written as a negation so that a NaN product also returns 0, as does one too small for a
    // float.
    if (!(lengths > 0.0f))
        return 0.0f;
    return (x * b.x + y * b.y + z * b.z) / lengths;
}

void Vector3::Cross(Vector3* result, const Vector3* a, const Vector3* b)
{
    // Built whole before it is stored, so result may be one of the inputs.
    *result = Vector3(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
}

float Vector3::DistanceTo(const Vector3& b) const
{
    return (b - *this).Length();
}

float Vector3::Distance(const Vector3& a, const Vector3& b)
{
    return (b - a).Length();
}

// Turns +y towards +z: (0, 1, 0) by 90 degrees gives (0, 0, 1), apart from rounding.
Vector3 Vector3::RotatedX(double degrees) const
{
    const double a = degrees * kRadiansPerDegree;
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {x, static_cast<float>(c * y - s * z), static_cast<float>(s * y + c * z)};
}

void Vector3::RotateX(double degrees)
{
    *this = RotatedX(degrees);
}

// Turns +z towards +x, so (1, 0, 0) by 90 degrees gives (0, 0, -1), apart from rounding.
Vector3 Vector3::RotatedY(double degrees) const
{
    const double a = degrees * kRadiansPerDegree;
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {static_cast<float>(c * x + s * z), y, static_cast<float>(c * z - s * x)};
}

void Vector3::RotateY(double degrees)
{
    *this = RotatedY(degrees);
}

// Turns +x towards +y: (1, 0, 0) by 90 degrees gives (0, 1, 0), apart from rounding.
Vector3 Vector3::RotatedZ(double degrees) const
{
    const double a = degrees * kRadiansPerDegree;
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {static_cast<float>(c * x - s * y), static_cast<float>(c * y + s * x), z};
}

void Vector3::RotateZ(double degrees)
{
    *this = RotatedZ(degrees);
}
