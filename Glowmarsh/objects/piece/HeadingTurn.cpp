/*
 * Turns points in the horizontal plane and sorts headings into quarters.
 */
#include "Glowmarsh/objects/piece/HeadingTurn.h"

#include "torvStatic/Maths/PolarHelper.h"

#include <cmath>

void HeadingTurn::Turn(float& x, float& z, float degrees)
{
    const PolarHelper polar;
    float distance = 0.0f;
    float angle = 0.0f;
    polar.ToPolar(x, z, &distance, &angle);
    polar.FromPolar(distance, angle + degrees, &x, &z);
}

int HeadingTurn::Quarter(float heading)
{
    const float turns = heading / 90.0f;
    const float whole = std::round(turns);
    if (std::fabs(turns - whole) > 1e-4f)
        return -1;
    // The remainder keeps its sign in C++: -90 gives -1, and adding 4 makes that quarter 3.
    return ((static_cast<int>(whole) % 4) + 4) % 4;
}
