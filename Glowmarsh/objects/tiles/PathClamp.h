#pragma once
#include <optional>

#include "torvStatic/Maths/Vector3.h"

// What keeps the hero on a path's walkway, 7.5 wide: the hero counts as a disc of
// radius 1.28925, held by one-sided walls 3.75 either side of the path's centre line.
// A straight section has a wall on each side and open ends (the next tile or an end
// cap takes over); curves and junctions put one wall per closed side. Pieces lie at
// the headings 0, 90, 180 and 270 only: at any other heading no wall holds.
class PathClamp final {
public:
    static constexpr float kHalfWidth = 3.75f;
    static constexpr float kBodyRadius = 1.146f;
    static constexpr float kBodyMargin = 0.14325f;
    static constexpr float kHeroRadius = kBodyRadius + kBodyMargin;  // 1.28925

    // A wall on one side of the piece's centre, in world axes.
    enum class Side { MinusX, PlusX, MinusZ, PlusZ };

    // Heading exactly 0, 90, 180 or 270.
    static bool IsGridHeading(float heading);
    // The world side a side at heading 0 faces once the piece is turned to `heading`;
    // nothing at an off-grid heading.
    static std::optional<Side> Turned(Side local, float heading);
    // Pushes the hero back inside a wall on `side` of the centre `at` (only the
    // component across the wall changes).
    static void Wall(Side side, const Vector3& at, Vector3& hero);
    // A straight section: along z at 0 and 180, along x at 90 and 270, ends open.
    static void Straight(float heading, const Vector3& at, Vector3& hero);
};
