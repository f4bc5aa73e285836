/*
 * Keeps a hero inside a tile's side walls by moving the position directly. Straight picks the pair
 * of walls from the heading and Wall moves the hero along one axis, while Turned maps a side of
 * the unturned tile to its side in the world.
 */
#include "Glowmarsh/objects/tiles/PathClamp.h"

// Exact comparison: 360 and -90 are not grid headings.
bool PathClamp::IsGridHeading(float heading)
{
    return heading == 0.0f || heading == 90.0f || heading == 180.0f || heading == 270.0f;
}

std::optional<PathClamp::Side> PathClamp::Turned(Side local, float heading)
{
    if (!IsGridHeading(heading))
        return std::nullopt;
    // Turning by 90 takes +x to -z, -z to -x, -x to +z and +z to +x.
    static constexpr Side kOrder[] = {Side::PlusX, Side::MinusZ, Side::MinusX, Side::PlusZ};
    int index = 0;
    while (kOrder[index] != local)
        ++index;
    // For PlusZ at 270, index 3 plus 3 quarters is 6, and 6 % 4 = 2 gives MinusX.
    const int quarters = static_cast<int>(heading) / 90;
    return kOrder[(index + quarters) % 4];
}

void PathClamp::Wall(Side side, const Vector3& at, Vector3& hero)
{
    switch (side) {
    case Side::MinusX:
        if (hero.x - kBodyRadius - kBodyMargin < at.x - kHalfWidth)
            hero.x = at.x - kHalfWidth + kHeroRadius;
        break;
    case Side::PlusX:
        if (hero.x + kHeroRadius > at.x + kHalfWidth)
            hero.x = at.x + kHalfWidth - kBodyRadius - kBodyMargin;
        break;
    case Side::MinusZ:
        if (hero.z - kBodyRadius - kBodyMargin < at.z - kHalfWidth)
            hero.z = at.z - kHalfWidth + kHeroRadius;
        break;
    case Side::PlusZ:
        if (hero.z + kHeroRadius > at.z + kHalfWidth)
            hero.z = at.z + kHalfWidth - kBodyRadius - kBodyMargin;
        break;
    }
}

// At any other heading the hero is left where it is.
void PathClamp::Straight(float heading, const Vector3& at, Vector3& hero)
{
    if (heading == 0.0f || heading == 180.0f) {
        Wall(Side::MinusX, at, hero);
        Wall(Side::PlusX, at, hero);
    } else if (heading == 90.0f || heading == 270.0f) {
        Wall(Side::MinusZ, at, hero);
        Wall(Side::PlusZ, at, hero);
    }
}
