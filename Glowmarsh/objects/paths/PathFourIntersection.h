#pragma once
#include <cstdint>

#include "Glowmarsh/objects/tiles/PathTile.h"

// The crossroads of cavern path (level type 1007): open on all four sides, a post at
// each inner corner and a thin pillar at the centre, whatever its heading. Always four
// cube gems, six decorations, caps on all four ends and the see-through fade; without
// caps it draws nothing on the map, having no closed side.
class PathFourIntersection final : public PathTile {
public:
    static constexpr int32_t kOnState = 1360;
    static constexpr int32_t kOffState = 1361;

    PathFourIntersection();
    static const TileWallTable& Walls();
};
