#pragma once

// Converts a planar offset to a distance and an angle in degrees and back. Objects
// turn offsets in the horizontal plane (x, z) by their heading with it: ToPolar, add
// the heading to the angle, FromPolar.
class PolarHelper final {
public:
    // angle in -180..180 degrees, counted from +x towards +y
    void ToPolar(float x, float y, float* distance, float* angle) const;
    void FromPolar(float distance, float angle, float* x, float* y) const;
};
