#pragma once
#include <optional>

#include "torvStatic/Maths/Vector3.h"

// The long axis of an obstacle laid along the road (the rock-dodge slope, the rock-stomp
// path): the horizontal direction "uphill" or "ahead" and the lateral one, by its
// heading (0: -z; 90: -x; 180: +z; 270: +x). Only those four headings have one.
struct SlopeAxis {
    float uphillX = 0.0f;
    float uphillZ = 0.0f;

    static std::optional<SlopeAxis> Of(float heading);
    // Distance of `p` uphill from `origin`, and across the slope from its centre line.
    float Along(const Vector3& origin, const Vector3& p) const
    {
        return (p.x - origin.x) * uphillX + (p.z - origin.z) * uphillZ;
    }
    float Across(const Vector3& origin, const Vector3& p) const
    {
        return (p.z - origin.z) * uphillX - (p.x - origin.x) * uphillZ;
    }
};

