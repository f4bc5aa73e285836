/*
 * Places points of a piece at a quarter heading by swapping and negating coordinates, with both
 * methods choosing their case by the quarter the constructor worked out and leaving their outputs
 * untouched when they return false.
 */
#include "Glowmarsh/objects/piece/QuarterTurn.h"

#include "Glowmarsh/objects/piece/HeadingTurn.h"

QuarterTurn::QuarterTurn(float heading) : m_quarter(HeadingTurn::Quarter(heading)) {}

bool QuarterTurn::Turn(const float (&local)[2], float& x, float& z) const
{
    switch (m_quarter) {
    case 0: x = local[0], z = local[1]; return true;
    // Local (3, 5) lands at (5, -3).
    case 1: x = local[1], z = -local[0]; return true;
    case 2: x = -local[0], z = -local[1]; return true;
    case 3: x = -local[1], z = local[0]; return true;
    default: return false;
    }
}

bool QuarterTurn::InsideEdge(const Vector3& at, const Vector3& boxMin, const Vector3& boxMax, const Vector3& from,
                             float inset, Vector3& point) const
{
    // Only one coordinate changes: with at.z 100, a least z of -10 and an inset of 2, the point's
    // z is 92.
    switch (m_quarter) {
    case 0: point = Vector3(from.x, from.y, at.z + boxMin.z + inset); return true;
    case 1: point = Vector3(at.x + boxMax.x - inset, from.y, from.z); return true;
    case 2: point = Vector3(from.x, from.y, at.z + boxMax.z - inset); return true;
    case 3: point = Vector3(at.x + boxMin.x + inset, from.y, from.z); return true;
    default: return false;
    }
}
