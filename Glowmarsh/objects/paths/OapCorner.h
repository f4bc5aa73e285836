#pragma once
#include <optional>

#include "torvStatic/Maths/Vector3.h"

// The corner point an open-area corner piece is rounded about, in the horizontal plane:
// the hero's distance from it and moves along the line from it.
class OapCorner final {
public:
    // The piece's corner (localX, localZ) at heading 0, turned with the piece to one of
    // the four headings; none at any other heading.
    static std::optional<OapCorner> At(float heading, const Vector3& at, float localX, float localZ);

    float DistanceTo(const Vector3& p) const;
    // Moves `p` along the line from the corner to `distance` from it (height kept).
    void MoveTo(Vector3& p, float distance) const;
    float X() const { return m_x; }
    float Z() const { return m_z; }

private:
    OapCorner(float x, float z) : m_x(x), m_z(z) {}
    float m_x, m_z;
};
