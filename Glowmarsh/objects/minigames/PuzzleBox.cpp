/*
 * Tests points against a box kept relative to its puzzle, and turns that box.
 */
#include "Glowmarsh/objects/minigames/PuzzleBox.h"

#include <cmath>

#include "Glowmarsh/objects/piece/HeadingTurn.h"

bool PuzzleBox::Holds(const Vector3& at, const Vector3& p, float growXZ) const
{
    return at.x + min.x - growXZ <= p.x && p.x <= at.x + max.x + growXZ && at.y + min.y <= p.y &&
           p.y <= at.y + max.y && at.z + min.z - growXZ <= p.z && p.z <= at.z + max.z + growXZ;
}

void PuzzleBox::Turn(float degrees)
{
    Vector3 a = min, b = max;
    HeadingTurn::Turn(a.x, a.z, -degrees);
    HeadingTurn::Turn(b.x, b.z, -degrees);
    // Turning can swap which corner is lower, so each axis is sorted again; otherwise Holds would
    // reject every point.
    min = Vector3(std::fmin(a.x, b.x), min.y, std::fmin(a.z, b.z));
    max = Vector3(std::fmax(a.x, b.x), max.y, std::fmax(a.z, b.z));
}
