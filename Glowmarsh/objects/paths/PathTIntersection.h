#pragma once
#include <cstdint>

#include "Glowmarsh/objects/tiles/PathTile.h"

// The three-way junction of cavern path (level type 1020): at heading 0 a walkway
// across it along x and a stem leaving to +z, the -z side closed by a wall and the
// stem's corners rounded by two posts. Up to seven gems, six decorations, caps on its
// three open ends and the see-through fade.
class PathTIntersection final : public PathTile {
public:
    static constexpr int32_t kOnState = 1490;
    static constexpr int32_t kOffState = 1491;

    PathTIntersection();
    static const TileWallTable& Walls();
};
