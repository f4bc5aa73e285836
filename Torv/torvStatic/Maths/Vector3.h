#pragma once

// Three floats used by value throughout the game: positions, directions, camera eye
// and target. Angles are in degrees. A zero vector normalises to itself and makes an
// angle cosine of 0, so callers need no guard of their own.
class Vector3 final {
public:
    Vector3() = default;
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    Vector3 operator+(const Vector3& b) const;
    Vector3 operator+=(const Vector3& b);  // returns a copy of the new value
    Vector3 operator-(const Vector3& b) const;
    void Set(const Vector3& b);
    Vector3 operator*(float s) const;
    Vector3 operator/(float s) const;  // multiplies by 1/s

    float Length() const;
    float GetLength() const;
    void Normalise();
    float CosAngleTo(const Vector3& b) const;
    // result := a x b. Static: the vector it is called on plays no part. result may be a or b.
    static void Cross(Vector3* result, const Vector3* a, const Vector3* b);
    float DistanceTo(const Vector3& b) const;
    static float Distance(const Vector3& a, const Vector3& b);

    // Turns about an axis by degrees (computed in double, stored as float).
    Vector3 RotatedX(double degrees) const;
    void RotateX(double degrees);
    Vector3 RotatedY(double degrees) const;
    void RotateY(double degrees);
    Vector3 RotatedZ(double degrees) const;
    void RotateZ(double degrees);

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
