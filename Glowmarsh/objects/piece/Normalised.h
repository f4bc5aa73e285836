#pragma once
#include <cmath>

#include "torvStatic/Maths/Vector3.h"

// (x, y, z) scaled to length one, or the zero vector for a zero one: the pieces that face
// the camera take their right and up from the modelview matrix's rows this way.
inline Vector3 Normalised(float x, float y, float z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    return length > 0.0f ? Vector3(x / length, y / length, z / length) : Vector3();
}
