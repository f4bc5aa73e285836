/*
 * Stores bounds relative to the piece, and each test adds the piece's position to them.
 * HoldsGround ignores height, and HoldsGrown adds a height range to it.
 */
#include "Glowmarsh/objects/tiles/TileBox.h"

#include <utility>

#include "Glowmarsh/objects/piece/HeadingTurn.h"
#include "Glowmarsh/objects/piece/PieceModel.h"

void TileBox::FromModel(const PieceModel& base, float below, float above)
{
    Vector3 min, max;
    if (!base.Extents(min, max))
        return;
    minX = min.x;
    maxX = max.x;
    minZ = min.z;
    maxZ = max.z;
    minY = below;
    maxY = above;
}

bool TileBox::Holds(const Vector3& at, const Vector3& p) const
{
    return at.x + minX <= p.x && p.x <= at.x + maxX && at.y + minY <= p.y && p.y <= at.y + maxY &&
           at.z + minZ <= p.z && p.z <= at.z + maxZ;
}

bool TileBox::HoldsGrown(const Vector3& at, const Vector3& p, float grow, float below, float above) const
{
    // The caller's below and above replace minY and maxY here; they do not widen them.
    return HoldsGround(at, p, grow) && at.y + below <= p.y && p.y <= at.y + above;
}

bool TileBox::HoldsGround(const Vector3& at, const Vector3& p, float grow) const
{
    return at.x + minX - grow <= p.x && p.x <= at.x + maxX + grow && at.z + minZ - grow <= p.z &&
           p.z <= at.z + maxZ + grow;
}

void TileBox::Turn(float degrees)
{
    HeadingTurn::Turn(minX, minZ, degrees);
    HeadingTurn::Turn(maxX, maxZ, degrees);
    // A turn can swap the order of the corners: x from -1 to 3 turned by 180 becomes 1 and -3,
    // sorted back to -3 and 1.
    if (minX > maxX)
        std::swap(minX, maxX);
    if (minZ > maxZ)
        std::swap(minZ, maxZ);
}
