/*
 * Finds a rounded piece's corner in the world and slides a point along the line from it, using x
 * and z only.
 */
#include "Glowmarsh/objects/paths/OapCorner.h"

#include <cmath>

#include "Glowmarsh/objects/paths/OapPiece.h"

std::optional<OapCorner> OapCorner::At(float heading, const Vector3& at, float localX, float localZ)
{
    const std::optional<OapPiece::GridFrame> frame = OapPiece::FrameOf(heading);
    if (!frame)
        return std::nullopt;
    // At heading 90, local (-6.25, 6.25) becomes the world offset (6.25, 6.25).
    return OapCorner(at.x + frame->WorldX(localX, localZ), at.z + frame->WorldZ(localX, localZ));
}

float OapCorner::DistanceTo(const Vector3& p) const
{
    return std::hypot(p.x - m_x, p.z - m_z);
}

void OapCorner::MoveTo(Vector3& p, float distance) const
{
    const float w = DistanceTo(p);
    // On the corner itself there is no line to move along.
    if (w == 0.0f)
        return;
    p.x = m_x + (p.x - m_x) * distance / w;
    p.z = m_z + (p.z - m_z) * distance / w;
}
