#pragma once
#include "torvStatic/Maths/Vector3.h"

// Points of a piece that stands at one of the four quarter headings (0, 90, 180 and 270
// and their turns round), given at heading 0 and turned as glRotatef turns its model:
// (x, z) lands at (z, -x) at 90, (-x, -z) at 180 and (-z, x) at 270, exactly, where
// HeadingTurn's polar form rounds. Off the four quarters nothing is placed.
class QuarterTurn final {
public:
    explicit QuarterTurn(float heading);

    bool OnQuarter() const { return m_quarter >= 0; }
    // (x, z) at heading 0 turned to the quarter; false off the four.
    bool Turn(const float (&local)[2], float& x, float& z) const;
    // The point `inset` inside one edge of a box (already turned, about `at`), the
    // other horizontal coordinate and the height taken from `from`: the box's least z at
    // heading 0, its greatest x at 90, its greatest z at 180 and its least x at 270.
    // False off the four quarters.
    bool InsideEdge(const Vector3& at, const Vector3& boxMin, const Vector3& boxMax, const Vector3& from,
                    float inset, Vector3& point) const;

private:
    int m_quarter;  // 0 to 3, or -1 off the four
};
