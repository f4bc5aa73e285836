/*
 * Turns a ground-plane offset about the origin through polar form, so only its direction changes.
 */
#include "Glowmarsh/objects/HeadingTurn.h"

#include "torvStatic/Maths/PolarHelper.h"

void HeadingTurn::Turn(float& x, float& z, float degrees)
{
    const PolarHelper polar;
    float distance = 0.0f;
    float angle = 0.0f;
    polar.ToPolar(x, z, &distance, &angle);
    polar.FromPolar(distance, angle + degrees, &x, &z);
}
